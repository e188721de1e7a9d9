// Steady movement steps make no heap allocation: looping point and nav-mesh patrols, hidden coarse
// movers and pursuers of a moving target, stepped together. (This is the npc test program's one
// source that includes the counting allocator.)
#include <gtest/gtest.h>

#include <vector>

#include "CharacterAIMoveFixture.h"
#include "support/CountingAllocator.h"

namespace movetest {
namespace {

using Mode = CharacterAI::PatrolMode;

class CharacterAIMoveAllocation : public MoveFixture {};

TEST_F(CharacterAIMoveAllocation, SteadyPatrolAndPursuitStepsAllocateNothing) {
    std::vector<CharacterAI*> patrollers;
    std::vector<CharacterAI*> pursuers;
    for (int i = 0; i < 6; ++i) {
        const float z = -12.0f + 4.0f * static_cast<float>(i);
        CharacterAI* point = Npc({-15, 0, z});
        point->Speed = 3;
        Patrol(*point, Mode::Point, {Point({-15, 0, z}), Point({-8, 0, z}), Point({-8, 0, z + 2})}, true);
        patrollers.push_back(point);

        CharacterAI* coarse = Npc({-2, 0, z});
        coarse->LoopControl = true;
        coarse->LoopControlBai = 150;
        coarse->idSpeed = i;
        Patrol(*coarse, Mode::Point, {Point({-2, 0, z}), Point({2, 0, z}), Point({2, 0, z + 1})}, true);
        patrollers.push_back(coarse);

        CharacterAI* walker = Npc({12, 0, z});
        Patrol(*walker, Mode::NavMesh, {Point({12, 0, z}), Point({16, 0, z + 1})}, true);
        patrollers.push_back(walker);
    }
    for (int i = 0; i < 2; ++i) {
        // Shown bodies: the controller's nav bridge walks them along the agent's path.
        const float z = 12.0f + 3.0f * static_cast<float>(i);
        CharacterAI* shown = Npc({12, 0, z}, true);
        Patrol(*shown, Mode::NavMesh, {Point({12, 0, z}), Point({16, 0, z + 1})}, true);
        patrollers.push_back(shown);
    }
    engine::Transform* quarry = Point({10, 0, 0});
    for (int i = 0; i < 4; ++i) {
        CharacterAI* ai = Npc({0, 0, -16.0f + 2.0f * static_cast<float>(i)});
        ai->Agent_Target = quarry;
        ai->isMoveMode = CharacterAI::MoveMode::Chase;
        ai->HasWeaponChecked = true;
        pursuers.push_back(ai);
    }
    float t = 0;
    auto step = [&] {
        t += kStep;
        quarry->setPosition({10, 0, 6 * std::sin(t)});  // the target keeps moving: new path requests
        for (CharacterAI* ai : patrollers) ai->PatrolStep();
        for (CharacterAI* ai : pursuers) ai->AllMove();
        engine_.Step(kStep);
    };
    for (int i = 0; i < 500; ++i) step();  // warm up: first paths, corner buffers, stuck tests
    const long before = kvtest::g_allocations.load();
    for (int i = 0; i < 200; ++i) step();
    EXPECT_EQ(kvtest::g_allocations.load() - before, 0);
    for (CharacterAI* ai : patrollers) EXPECT_TRUE(ai->Patrol);
}

}  // namespace
}  // namespace movetest
