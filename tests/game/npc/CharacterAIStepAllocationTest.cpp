// 150 NPCs, some on screen and most hidden and stepped coarsely, each thinking on its own slot: once
// running, whole physics steps of the behaviour make no heap allocation.
#include <gtest/gtest.h>

#include <vector>

#include "CharacterAITestFixture.h"
#include "support/AllocationCounter.h"

namespace aitest {
namespace {

using StepAllocationTest = AIFixture;

TEST_F(StepAllocationTest, SteadyStepsOf150NpcsAllocateNothing) {
    std::vector<CharacterAI*> npcs;
    for (int id = 0; id < 150; ++id) {
        // A row along x: the first few are inside the player's box, the rest beyond it.
        const Vec3 at = kOpenGround + Vec3{static_cast<float>(id) * 2.0f, 0, static_cast<float>(id % 7)};
        CharacterAI* ai = Npc(id, at);
        ai->isActionMode = Action::ColliderOff;
        npcs.push_back(ai);
    }
    Steps(2 * 151);  // warm up: every NPC shown or hidden once and every slot thought once
    int hidden = 0;
    for (const CharacterAI* ai : npcs) hidden += ai->Mesh->activeSelf() ? 0 : 1;
    ASSERT_GT(hidden, 100);
    ASSERT_LT(hidden, 150);

    const long before = kvtest::g_allocations.load();
    ASSERT_GT(before, 0) << "the counting allocator is not linked into this program";
    Steps(2 * 151);
    EXPECT_EQ(kvtest::g_allocations.load() - before, 0);
    EXPECT_EQ(npcs[149]->m_CharacterStatus->Hungry, 4) << "every NPC kept thinking on its slot";
}

}  // namespace
}  // namespace aitest
