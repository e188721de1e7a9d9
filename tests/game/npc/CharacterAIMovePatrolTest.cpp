// Patrols: point order, wrap and end, one-point walks, empty slots, the arrival threshold, the
// kinematic step limits and the coarse jump of hidden movers, seat offsets, the pull-back near the
// player, the point patrol's stuck test, nav-mesh patrols and the random nav-mesh patrol.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CharacterAIMoveFixture.h"

namespace movetest {
namespace {

using Mode = CharacterAI::PatrolMode;
using MoveMode = CharacterAI::MoveMode;

class CharacterAIMovePatrol : public MoveFixture {
protected:
    // The order in which a patroller heads for its points, as slot numbers.
    std::vector<int> Visits(CharacterAI& ai, float seconds) {
        std::vector<int> visited;
        PatrolUntil(
            ai,
            [&] {
                // This runs after each patrol step and engine tick, so a slot held for many ticks
                // is recorded once, when isPatroled changes to it.
                const bool fresh = visited.empty() || visited.back() != ai.isPatroled;
                // The step that ends a patrol can leave isPatroled past the last slot (a finished
                // one-point walk reads 1), so nothing is recorded once Patrol is off.
                if (ai.Patrol && fresh) visited.push_back(ai.isPatroled);
                return !ai.Patrol;
            },
            seconds);
        return visited;
    }
};

TEST_F(CharacterAIMovePatrol, ALoopingPointPatrolVisitsItsPointsInOrderAndNeverEnds) {
    CharacterAI* ai = Npc({0, 0, 0});
    ai->Speed = 5;
    Patrol(*ai, Mode::Point, {Point({-4, 0, 0}), Point({-4, 0, 4}), Point({0, 0, 4})}, true);
    const std::vector<int> visited = Visits(*ai, 12);
    // Must stop the test here, because begin() + 6 below would run past the end of a shorter list.
    ASSERT_GE(visited.size(), 6u);
    const std::vector<int> expected = {0, 1, 2, 0, 1, 2};
    // Only the first two laps are compared, since the number of laps that fit into 12 s depends on
    // the walking speed.
    EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 6), expected);
    EXPECT_TRUE(ai->Patrol);
    EXPECT_FALSE(ai->PatrolEnd);
}

TEST_F(CharacterAIMovePatrol, ANonLoopingPatrolEndsAfterItsLastPointOrAtAnEmptySlot) {
    struct Case {
        bool emptyThirdSlot;
        bool loop;
        std::vector<int> expected;
        bool ends;
    };
    // Slot 2 is a real point only in the first case. The other two share the same gap and differ
    // in the loop flag alone, which decides between ending after slot 1 and starting again at slot
    // 0.
    const Case cases[] = {
        {false, false, {0, 1, 2}, true},
        {true, false, {0, 1}, true},
        {true, true, {0, 1, 0, 1}, false},  // the empty slot wraps a looping patrol
    };
    for (const Case& c : cases) {
        CharacterAI* ai = Npc({0, 0, 0});
        ai->Speed = 5;
        engine::Transform* third = c.emptyThirdSlot ? nullptr : Point({0, 0, 4});
        Patrol(*ai, Mode::Point, {Point({-4, 0, 0}), Point({-4, 0, 4}), third}, c.loop);
        std::vector<int> visited = Visits(*ai, 10);
        // A looping patrol runs for the full 10 s and records more laps than expected lists. The
        // min keeps resize from padding a short record with zeros: {0, 1} would otherwise become
        // {0, 1, 0, 0}.
        if (!c.ends) visited.resize(std::min<size_t>(visited.size(), 4));
        EXPECT_EQ(visited, c.expected) << "empty third " << c.emptyThirdSlot << " loop " << c.loop;
        EXPECT_EQ(ai->PatrolEnd, c.ends);
        // The end state below belongs to finished patrols; a looping one is still under way when
        // the time runs out.
        if (!c.ends) continue;
        EXPECT_FALSE(ai->Patrol);
        EXPECT_TRUE(ai->MoveComplite);
        EXPECT_EQ(ai->isMoveMode, MoveMode::None);
    }
}

TEST_F(CharacterAIMovePatrol, AOnePointWalkEndsOnArrivalOrStaysWhenItLoops) {
    for (const bool loop : {false, true}) {
        CharacterAI* ai = Npc({0, 0, 0});
        ai->Speed = 5;
        engine::Transform* seat = Point({3, 0, -3});
        Patrol(*ai, Mode::Point, {seat}, loop);
        // The looping walker never meets this condition, so it is stepped for the whole 4 s and
        // the distance check then shows that it stayed by its seat.
        PatrolUntil(
            *ai, [&] { return !ai->Patrol; }, 4);
        EXPECT_LE(SqrDistance(ai->transform().position(), seat->position()), CharacterAI::kArriveDistance);
        EXPECT_EQ(ai->PatrolEnd, !loop);
        // Ending moves the index past the only slot, to 1, while a looping one-point walk goes on
        // naming slot 0.
        EXPECT_EQ(ai->isPatroled, loop ? 0 : 1);
    }
}

TEST_F(CharacterAIMovePatrol, ASquaredDistanceOfExactlyTheThresholdCountsAsArrived) {
    // Offsets whose squared lengths are exact in floats: 1 + 0.25 + 0.25 and 1 + 0.25 + 0.36.
    struct Case {
        Mode mode;
        Vec3 offset;
        bool arrives;
    };
    // Both modes must share one inclusive limit: 1.5 is accepted and 1.61 is not. The offsets have
    // a height part, so the distance is measured in all three axes.
    const Case cases[] = {
        {Mode::Point, {1, 0.5f, 0.5f}, true},
        {Mode::Point, {1, 0.5f, 0.6f}, false},
        {Mode::NavMesh, {1, 0.5f, 0.5f}, true},
        {Mode::NavMesh, {1, 0.5f, 0.6f}, false},
    };
    for (const Case& c : cases) {
        CharacterAI* ai = Npc({0, 0, 0}, false, c.mode == Mode::NavMesh);
        ai->Speed = 0;  // nobody moves: only the threshold decides
        ai->m_Agent->speed = 0;
        // The second point lies 8 m off, so reaching the first moves the index on to a slot that
        // cannot itself count as reached.
        Patrol(*ai, c.mode, {Point(ai->transform().position() + c.offset), Point({-8, 0, 0})}, false);
        ai->PatrolStep();
        // After an arrival, distance still holds the value measured to the first point; to the
        // second it would be at least 64.
        EXPECT_EQ(ai->distance <= 1.5f, c.arrives);
        EXPECT_EQ(ai->isPatroled, c.arrives ? 1 : 0) << "mode " << static_cast<int>(c.mode) << " at " << ai->distance;
    }
}

TEST_F(CharacterAIMovePatrol, KinematicStepsAreBoundBySpeedTimeAndTheCoarseMultiplier) {
    struct Case {
        int bai;
        float expected;
    };
    for (const Case c : {Case{150, 6.0f}, Case{1, 0.04f}}) {
        CharacterAI* ai = Npc({-15, 0, -15});
        ai->LoopControlBai = c.bai;
        // The point is about 42 m away, well beyond the longest step of 6 m, so the step length is
        // never cut short by reaching it.
        Patrol(*ai, Mode::Point, {Point({15, 0, 15})}, false);
        engine_.Step(kStep);  // deltaTime now reads the step
        const Vec3 before = ai->transform().position();
        ai->PatrolStep();
        // A patrol step covers four units a second at speed 0.5 scaled accordingly: 0.5 * 4 * 0.02
        // = 0.04, and the coarse multiplier of 150 makes that 6.
        EXPECT_NEAR(glm::length(ai->transform().position() - before), c.expected, 1e-3f) << c.bai;
        // Without a controller the body is moved by position alone, so it has to be kinematic with
        // its capsule off, and pos has to follow the transform within the same step.
        EXPECT_TRUE(ai->m_Rigidbody->isKinematic);
        EXPECT_FALSE(ai->m_CapsuleCollider->enabled());
        EXPECT_EQ(ai->pos, ai->transform().position());
    }
}

TEST_F(CharacterAIMovePatrol, ACoarseJumpCoversSpeedPlusFourUnitsPerSeatIndex) {
    CharacterAI* ai = Npc({0, 0, 0});
    ai->LoopControl = true;
    ai->LoopControlBai = 150;
    ai->idSpeed = 15;
    // Arrival at the first point at once; the next point is far beyond one jump.
    Patrol(*ai, Mode::Point, {Point({0.5f, 0, 0}), Point({-70, 0, 0}), Point({-70, 0, 10})}, false);
    const Vec3 before = ai->transform().position();
    ai->PatrolStep();
    ASSERT_EQ(ai->isPatroled, 1);
    // Speed 0.5 plus 4 * 15 gives 60.5, less than the 70 to the next point. Arrival and jump
    // happen in the same PatrolStep, so the jump already heads for slot 1.
    EXPECT_NEAR(glm::length(ai->transform().position() - before), ai->Speed + 60, 1e-3f);
    EXPECT_TRUE(ai->LoopControl);  // the player is far away
}

TEST_F(CharacterAIMovePatrol, SeatOffsetsSpreadStudentsByTheirSeatIndex) {
    struct Case {
        int seat;
        Vec3 shift;
    };
    const Case cases[] = {{0, {0, 0, 0}},         {1, {0.3f, 0, 0}}, {6, {-0.3f, 0, -0.3f}}, {9, {0.6f, 0, 0}},
                          {15, {0.6f, 0, -0.3f}}, {16, {0, 0, 0}},   {-1, {0, 0, 0}}};
    CharacterAI* ai = Npc({0, 0, 0});
    for (const Case& c : cases) {
        // The shift is added to the current position, so the one NPC is set back before each seat
        // or the shifts would pile up. A start away from the origin also shows up a shift that
        // replaces the position.
        ai->transform().setPosition({1, 0, 1});
        ai->idSpeed = c.seat;
        ai->TrmHosei();
        const Vec3 moved = ai->transform().position() - Vec3(1, 0, 1);
        EXPECT_NEAR(moved.x, c.shift.x, 1e-5f) << c.seat;
        EXPECT_NEAR(moved.z, c.shift.z, 1e-5f) << c.seat;
    }
}

TEST_F(CharacterAIMovePatrol, ACoarseMoverThatJumpsIntoViewNearerThePlayerIsPulledBack) {
    // Points along x toward the player at x 16: slot 0 at -8, 1 at 0, 2 at 8, 3 at 14.
    CharacterAI* ai = Npc({0, 0, 0});
    engine::Transform* p0 = Point({-8, 0, 0});
    engine::Transform* p1 = Point({0, 0, 0});
    engine::Transform* p2 = Point({8, 0, 0});
    Patrol(*ai, Mode::Point, {p0, p1, p2, Point({14, 0, 0})}, false);
    SetPlayer({16, 0, 0});
    struct Case {
        Vec3 landed;
        int slot;
        float range;
        Vec3 expected;
        bool pulledBack;
    };
    // The first two landings are 4 m from the player, under half of 45 (22.5), but over half of 4
    // (2) in the third case. In the fourth, 26 m is under half of 60, so only the comparison with
    // slot 1, 16 m from the player, keeps the NPC where it landed.
    const Case cases[] = {
        {{12, 0, 0}, 2, 45, {0, 0, 0}, true},      // slot 1 is the previous point
        {{12, 0, 0}, 3, 45, {0, 0, 0}, true},      // slot 2 is nearer the player than slot 1: back to slot 1
        {{12, 0, 0}, 2, 4, {12, 0, 0}, false},     // outside half the range
        {{-10, 0, 0}, 2, 60, {-10, 0, 0}, false},  // farther from the player than the previous point
        {{12, 3, 0}, 2, 45, {12, 3, 0}, false},    // another level
    };
    for (const Case& c : cases) {
        // A pull-back changes the position, the slot and both coarse-mode values, so every case
        // sets them all again.
        ai->transform().setPosition(c.landed);
        ai->pos = c.landed;
        ai->isPatroled = c.slot;
        ai->LoopControl = true;
        ai->LoopControlBai = 150;
        ai->LoopControlRangeEnterCheck(c.range);
        // Height is left out of this distance; for the landing at y 3 it is the unchanged coarse
        // mode below that tells most clearly that nothing was done.
        EXPECT_LT(FlatDistance(ai->transform().position(), c.expected), 1e-4f) << c.slot << " " << c.range;
        // Being pulled back also ends coarse movement: the multiplier drops from 150 to 1, so the
        // next step is a normal one and cannot jump at the player again.
        EXPECT_EQ(ai->LoopControl, !c.pulledBack);
        EXPECT_EQ(ai->LoopControlBai, c.pulledBack ? 1 : 150);
        // Put back on slot 1, the NPC has slot 2 ahead of it, so the index falls from 3 to 2 and
        // the target has to change with it.
        if (c.slot == 3 && c.pulledBack) {
            EXPECT_EQ(ai->isPatroled, 2);
            EXPECT_EQ(ai->Agent_Target.get(), p2);
        }
    }
}

TEST_F(CharacterAIMovePatrol, AStuckPointPatrollerIsPutOnItsPointWhenHiddenOrHandsTheNextPointToTheAgent) {
    for (const bool hidden : {true, false}) {
        CharacterAI* ai = Npc({-10, 0, 0});
        ai->Speed = 0;  // blocked: it does not get anywhere
        // The model child being active or not is what makes the NPC count as shown or hidden here,
        // and that picks the way out of being stuck.
        ai->Mesh->SetActive(!hidden);
        engine::Transform* first = Point({-4, 0, 0});
        engine::Transform* second = Point({-4, 0, 6});
        Patrol(*ai, Mode::Point, {first, second}, false);
        // The stuck test compares the position with PositionSame, so starting with equal values
        // lets its first check already find no progress.
        ai->PositionSame = ai->transform().position();
        PatrolUntil(
            *ai, [] { return false; }, 3.1f);
        if (hidden) {
            EXPECT_LT(FlatDistance(ai->transform().position(), first->position()), 1e-3f);
            EXPECT_EQ(ai->isPatrolMode, Mode::Point);
        } else {
            EXPECT_EQ(ai->isPatrolMode, Mode::NavMesh);
            // The point that could not be reached is given up: the agent is sent to slot 1, not to
            // slot 0 again.
            EXPECT_EQ(ai->Agent_Target.get(), second);
            EXPECT_TRUE(ai->m_Agent->enabled());
            EXPECT_FLOAT_EQ(ai->m_Agent->stoppingDistance, 0.5f);
            // The walker's own Speed is 0 here; an agent given that value would stay stuck, so at
            // least 1 is required.
            EXPECT_GE(ai->m_Agent->speed, 1.0f);
        }
    }
}

TEST_F(CharacterAIMovePatrol, ANavMeshPatrolIsWalkedByTheAgentAroundTheWallToItsEnd) {
    CharacterAI* ai = Npc({0, 0, 0});
    engine::Transform* a = Point({3, 0, 3});
    engine::Transform* b = Point({9, 0, 0});  // behind the wall
    // The NPC is built with its agent off, so the patrol itself has to switch it on. The second
    // leg must pass an end of the wall, at z 6 or -6.
    Patrol(*ai, Mode::NavMesh, {a, b}, false);
    const bool ended = PatrolUntil(
        *ai, [&] { return ai->PatrolEnd; }, 20);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(ai->m_Agent->enabled());
    EXPECT_TRUE(ai->m_Agent->updatePosition);  // no controller: the agent moves the body itself
    // PatrolUntil ticks the engine once more after the step that ends the patrol, so the body may
    // have moved a little since its arrival was judged; the margin allows for that.
    EXPECT_LE(SqrDistance(ai->transform().position(), b->position()), CharacterAI::kArriveDistance + 0.05f);
    EXPECT_EQ(ai->isMoveMode, MoveMode::None);
}

TEST_F(CharacterAIMovePatrol, ARandomNavMeshPatrolGoesToOneDrawnPointAndLeavesTheEntryListWhole) {
    CharacterAI* ai = Npc({0, 0, 0});
    std::vector<engine::Transform*> at = {Point({-5, 0, 0}), Point({0, 0, -5}), Point({-5, 0, -5})};
    Patrol(*ai, Mode::NavMeshRandom, at, false);
    const auto entryList = ai->PatrolPoint;  // the timetable entry's list
    ai->PatrolStep();
    // The random mode turns into a plain nav-mesh patrol once the point is drawn, so later steps
    // walk to it instead of drawing again.
    EXPECT_EQ(ai->isPatrolMode, Mode::NavMesh);
    ASSERT_NE(ai->Agent_Target.get(), nullptr);
    EXPECT_EQ(ai->PatrolPointAt(0), ai->Agent_Target.get());
    // The walker's own patrol is down to one slot, while the list held since before the step must
    // still have all three points. Which point was drawn is left open.
    EXPECT_EQ(ai->PatrolPointAt(1), nullptr);
    for (size_t i = 0; i < at.size(); ++i) EXPECT_EQ((*entryList)[i].get(), at[i]);
    EXPECT_TRUE(PatrolUntil(
        *ai, [&] { return ai->PatrolEnd; }, 15));
}

TEST_F(CharacterAIMovePatrol, APatrolWithoutAFirstPointEndsWithAWarning) {
    CharacterAI* ai = Npc({0, 0, 0});
    // Looping is on, yet an empty slot 0 ends the patrol, unlike a later empty slot, because
    // wrapping would only lead back to it.
    Patrol(*ai, Mode::NavMesh, {nullptr, Point({4, 0, 4})}, true);
    ai->PatrolStep();
    EXPECT_TRUE(ai->PatrolEnd);
    EXPECT_FALSE(ai->Patrol);
    EXPECT_GE(engine::Log::CountAtLeast(engine::LogLevel::Warning), 1u);
}

TEST_F(CharacterAIMovePatrol, TheBehavioursOwnPhysicsStepWalksAPatrolNearThePlayer) {
    CharacterAI* ai = Npc({0, 0, 0});
    SetPlayer({0, 0, -3});
    engine::Transform* a = Point({-4, 0, 0});
    engine::Transform* b = Point({-4, 0, 4});
    Patrol(*ai, Mode::Point, {a, b}, false);
    ai->Speed = 5;
    // Switched on last, so the behaviour's first own step finds the whole patrol set up.
    // PatrolStep is not called here, as that would walk the patrol twice per tick.
    ai->setEnabled(true);
    bool ended = false;
    for (int i = 0; i < 300 && !ended; ++i) {
        engine_.Step(kStep);
        ended = ai->PatrolEnd;
    }
    EXPECT_TRUE(ended);
    EXPECT_LE(SqrDistance(ai->transform().position(), b->position()), CharacterAI::kArriveDistance);
}

TEST_F(CharacterAIMovePatrol, APointPatrolWithItsControllerSteersASolidBodyToItsPoints) {
    CharacterAI* ai = Npc({0, 0, 0}, true);
    ASSERT_NE(ai->m_RigidbodyCC.get(), nullptr);
    engine::Transform* a = Point({-3, 0, 2});
    engine::Transform* b = Point({-3, 0, -3});
    Patrol(*ai, Mode::Point, {a, b}, false);
    ai->Speed = 1;
    const bool ended = PatrolUntil(
        *ai, [&] { return ai->PatrolEnd; }, 10);
    ASSERT_TRUE(ended);
    EXPECT_LE(SqrDistance(ai->transform().position(), b->position()), CharacterAI::kArriveDistance + 0.1f);
    // With a controller the body stays in the physics simulation: not kinematic, capsule on, and
    // the agent off because a point patrol needs no path.
    EXPECT_FALSE(ai->m_Rigidbody->isKinematic);
    EXPECT_TRUE(ai->m_CapsuleCollider->enabled());
    EXPECT_FALSE(ai->m_Agent->enabled());
}

TEST_F(CharacterAIMovePatrol, AShownNpcWalksANavMeshPatrolWithItsControllerWhileTheAgentPlans) {
    CharacterAI* ai = Npc({0, 0, 0}, true);
    engine::Transform* a = Point({3, 0, 3});
    engine::Transform* b = Point({9, 0, 0});  // behind the wall
    Patrol(*ai, Mode::NavMesh, {a, b}, false);
    ai->Speed = 1;
    const bool ended = PatrolUntil(
        *ai, [&] { return ai->PatrolEnd; }, 25);
    ASSERT_TRUE(ended);
    EXPECT_FALSE(ai->m_Agent->updatePosition);  // the controller moved the body
    EXPECT_TRUE(ai->m_RigidbodyCC->enabled());
    EXPECT_LE(SqrDistance(ai->transform().position(), b->position()), CharacterAI::kArriveDistance + 0.1f);
    // The agent does not move the body, so its simulated position has to be kept near it;
    // otherwise the path would steer from a place where the NPC is not.
    EXPECT_LT(FlatDistance(ai->m_Agent->nextPosition(), ai->transform().position()), 0.5f);
}

}  // namespace
}  // namespace movetest
