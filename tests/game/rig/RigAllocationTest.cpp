// Steady movement steps of rigged characters make no heap allocation; nor do flight steps.
#include <atomic>
#include <cstdlib>
#include <new>

#include "game/character/JetPackFire.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/Abilities/Fly.h"
#include "game/character/rig/Health.h"
#include "game/rig/RigFixture.h"

#include "support/CountingAllocator.h"

using kvtest::g_allocations;

namespace rigtest {
namespace {

TEST_F(RigTest, SteadyMovementStepsAllocateNothing) {
    std::vector<RigidbodyCharacterController*> bodies;
    for (int i = 0; i < 12; ++i) {
        RigidbodyCharacterController* c = Npc({i * 2.0f - 12, i % 3 == 2 ? 5.0f : 0.05f, 0});
        ASSERT_TRUE(c);
        bodies.push_back(c);
    }
    RigidbodyCharacterController* player = Player({0, 0.05f, -10});
    ASSERT_TRUE(player);
    Stick(0.5f, 1);
    auto step = [&] {
        for (size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->Move(i % 3 == 0 ? 0.0f : 0.3f, i % 3 == 0 ? 0.0f : 1.0f, Quat(1, 0, 0, 0));
        engine_.Step(kStep);
    };
    for (int i = 0; i < 120; ++i) step();  // warm up: landings, material changes, first blends
    long before = g_allocations.load();
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(g_allocations.load() - before, 0);
}

// Bodies lying limp, knocked down or dead and settling, and a seated one, step without allocating.
TEST_F(RigTest, StepsWhileLimpOrDeadAllocateNothing) {
    GameObject* model = Resources::Load("Character/RagdollBoy");
    GameObject* enemy = engine_.CreateGameObject("Enemy");
    enemy->setTag("Enemy");
    std::vector<game::RagdollGenerater*> ragdolls;
    for (int i = 0; i < 6; ++i) {
        RigidbodyCharacterController* c = Npc({i * 2.5f - 6, 0.05f, 4});
        ASSERT_TRUE(c);
        auto* r = c->gameObject().GetComponent<game::RagdollGenerater>();
        r->RagdollSet(model);
        ragdolls.push_back(r);
    }
    Steps(2);
    for (size_t i = 0; i < ragdolls.size(); ++i) {
        if (i % 2 == 0) {
            ragdolls[i]->RagdollON(0);
        } else {
            ragdolls[i]->GetComponent<game::PlayerRig::Health>()->Damage(500, Vec3(0), Vec3(0), enemy);
        }
    }
    Steps(10);  // the joints are made, the first contacts found
    long before = g_allocations.load();
    Steps(30);
    EXPECT_EQ(g_allocations.load() - before, 0);
}

// Flying and hovering with the jet pack, the flames rebuilt from strong to weak, allocate nothing:
// each effect builds its tweens again in the sequence the flame keeps.
TEST_F(RigTest, FlightStepsAndFlameChangesAllocateNothing) {
    RigidbodyCharacterController* player = Player({0, 0.05f, -10});
    ASSERT_TRUE(player);
    Steps(5);
    auto* fly = player->GetAbility<game::PlayerRig::Abilities::Fly>();
    ASSERT_TRUE(fly && fly->m_JetPackFire);
    ASSERT_TRUE(player->TryStartAbility(fly));
    auto step = [&](float forward) {
        player->Move(0, forward, Quat(1, 0, 0, 0));
        engine_.Step(kStep);
    };
    for (int i = 0; i < 60; ++i) step(i % 20 < 10 ? 0.0f : 1.0f);  // warm up: the pack opens, flames show
    long before = g_allocations.load();
    for (int i = 0; i < 60; ++i) {
        if (i % 20 == 0) fly->m_JetPackFire->AnimeStrongLoop();
        step(i % 20 < 10 ? 0.0f : 1.0f);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
}  // namespace rigtest
