// The nav step allocates nothing once agents walk: a counting operator new for this test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "NavTestWorld.h"
#include "engine/nav/NavMeshObstacle.h"

#include "support/CountingAllocator.h"

using kvtest::g_allocations;

using namespace engine;

TEST(NavAllocation, StepsOfWalkingAgentsAllocateNothing) {
    navtest::World w;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 20; ++i) agents.push_back(&w.MakeAgent({-15.0f + static_cast<float>(i), 0, -10}));
    GameObject* post = w.engine.CreateGameObject("Post");
    post->AddComponent<NavMeshObstacle>();
    for (size_t i = 0; i < agents.size(); ++i)
        ASSERT_TRUE(agents[i]->SetDestination({-15.0f + static_cast<float>(i), 0, 12}));
    w.nav->Step(navtest::kFrame);  // first paths and buffers

    const long before = g_allocations.load();
    for (int frame = 0; frame < 120; ++frame) {
        w.nav->Step(navtest::kFrame);
        for (NavMeshAgent* a : agents) {
            (void)a->remainingDistance();
            (void)a->pathStatus();
            a->setNextPosition(a->nextPosition());
        }
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(agents[0]->nextPosition().z, -5.0f);  // they did walk
}
