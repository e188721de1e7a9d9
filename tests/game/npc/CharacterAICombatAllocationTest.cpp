// A fight around the player: NPCs attacking it, others fleeing after hits and their alerts. Once the
// flights are under way, the steps of the fight and the flight make no heap allocation (a new hit
// may: its lines are looked up as texts).
#include <gtest/gtest.h>

#include <vector>

#include "CharacterAITestFixture.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/conversation/ChatEvent.h"
#include "game/npc/AI_MovePointManager.h"
#include "support/AllocationCounter.h"

namespace aitest {
namespace {

using CombatAllocationTest = AIFixture;

TEST_F(CombatAllocationTest, FightingFleeingAndAlertingAllocateNothingOnceRunning) {
    auto* points = engine_.CreateGameObject("MovePoints")->AddComponent<game::AI_MovePointManager>();
    points->RunawayPoint = {Point("R0", kOpenGround + Vec3(60, 0, 0)), Point("R1", kOpenGround + Vec3(-60, 0, 0))};
    CharacterAI* player = Npc(8, kOpenGround);
    player->gameObject().setTag("Player");
    std::vector<CharacterAI*> npcs;
    for (int i = 0; i < 20; ++i) {
        CharacterAI* ai = Npc(10 + i, kOpenGround + Vec3(1.0f + 0.5f * static_cast<float>(i), 0, 1));
        ai->gameObject().setLayer(engine::Layers::NameToLayer("Player"));
        ai->m_chatEvent = ai->gameObject().AddComponent<game::ChatEvent>();
        ai->AttackerAdd(&player->gameObject());
        if (i < 10) {
            ai->ChangeMoveMode(Move::Attack);
        } else {
            ai->m_Agent = ai->gameObject().AddComponent<engine::NavMeshAgent>();
            ai->ChangeMoveMode(Move::Runaway);
        }
        npcs.push_back(ai);
    }
    // Hits on the fleeing half, each alerting the NPCs around.
    for (int i = 1; i <= 500; ++i) {
        if (i % 50 == 0) npcs[10 + static_cast<size_t>(i / 50) % 10]->OnDamage(&player->gameObject());
        Steps(1);
    }
    Steps(100);

    const long before = kvtest::g_allocations.load();
    ASSERT_GT(before, 0) << "the counting allocator is not linked into this program";
    Steps(400);
    EXPECT_EQ(kvtest::g_allocations.load() - before, 0);
    int fighting = 0;
    int fleeing = 0;
    for (const CharacterAI* ai : npcs) {
        fighting += ai->isAttacker();
        fleeing += ai->isMoveMode == Move::Runaway;
    }
    EXPECT_GT(fighting, 0);
    EXPECT_GT(fleeing, 0);
}

}  // namespace
}  // namespace aitest
