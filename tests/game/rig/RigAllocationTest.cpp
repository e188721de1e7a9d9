// Steady movement steps of rigged characters make no heap allocation.
#include <atomic>
#include <cstdlib>
#include <new>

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

}  // namespace
}  // namespace rigtest
