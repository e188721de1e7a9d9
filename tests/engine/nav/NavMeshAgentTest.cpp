// Agents walking the crowd: arrival, partial paths, stopping distance, the position update switch,
// transform resync, warps and agents off the mesh.
#include <gtest/gtest.h>

#include "NavTestWorld.h"

using namespace engine;
using navtest::FlatDistance;

// The request and its answer come apart: SetDestination only leaves the path pending, and the next
// engine step fills it in, so the checks before and after that first step expect different states.
// While it is pending the remaining distance is infinite rather than zero, so a test for arrival
// by distance does not succeed too early.
TEST(NavMeshAgent, ReachesItsDestinationWithACompletePath) {
    navtest::World w;
    NavMeshAgent& agent = w.MakeAgent({-10, 0, 0});
    ASSERT_TRUE(agent.isOnNavMesh());
    const Vec3 goal(10, 0, 5);
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.pathPending());
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));

    w.engine.Step(navtest::kFrame);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    // The goal lies 20 m along x and 5 m along z from the start, about 20.6 m in a straight line.
    // The floor between is open, so the length of the path must match that within half a metre.
    EXPECT_NEAR(agent.remainingDistance(), FlatDistance({-10, 0, 0}, goal), 0.5f);
    const NavMeshPath& path = agent.path();
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_LT(FlatDistance(path.corners.back(), goal), 0.1f);

    // Arrival shows as the path being dropped, so the wait is for hasPath to turn false. The 15 s
    // are simulated time, about 900 steps.
    const bool arrived = w.RunUntil([&] { return !agent.hasPath(); }, 15.0f);
    ASSERT_TRUE(arrived);
    EXPECT_LT(FlatDistance(agent.transform().position(), goal), 0.1f);
    // Dropping the path does not reset the outcome: the status still tells how the last request
    // ended, while the remaining distance falls to zero.
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_LT(glm::length(agent.velocity()), 0.01f);
    // It faces the way it walked.
    EXPECT_GT(glm::dot(agent.transform().forward(), glm::normalize(goal - Vec3(-10, 0, 0))), 0.9f);
}

TEST(NavMeshAgent, UnreachableIslandGivesAPartialPathToTheNearestEdge) {
    navtest::World w;
    NavMeshAgent& agent = w.MakeAgent({0, 0, 0});
    // The target is the middle of the island, which spans x from 27 to 33, while the floor ends at
    // x = 20. The request is accepted all the same; that the goal cannot be reached shows only in
    // the status after the step.
    ASSERT_TRUE(agent.SetDestination({30, 0, 0}));
    w.engine.Step(navtest::kFrame);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    ASSERT_TRUE(w.RunUntil([&] { return !agent.hasPath(); }, 15.0f));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    // It waits at the floor's edge facing the island (the edge is 20 m out, less the agent radius).
    EXPECT_GT(agent.transform().position().x, 19.0f);
    EXPECT_LT(std::abs(agent.transform().position().z), 1.5f);
}

TEST(NavMeshAgent, HoldsStillOnceWithinItsStoppingDistance) {
    navtest::World w;
    NavMeshAgent& agent = w.MakeAgent({-10, 0, 0});
    agent.stoppingDistance = 2.0f;
    const Vec3 goal(5, 0, 0);
    ASSERT_TRUE(agent.SetDestination(goal));
    // This runs for a fixed time because waiting for hasPath to turn false would not end early: an
    // agent held by its stopping distance keeps its path, as checked below.
    w.Run(10.0f);
    const float left = FlatDistance(agent.transform().position(), goal);
    EXPECT_LE(left, 2.0f);
    EXPECT_GT(left, 1.5f);  // it stopped there rather than walking on to the goal
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LT(glm::length(agent.velocity()), 0.01f);

    // Stopped on request: the path stays, the agent does not move until released.
    agent.stoppingDistance = 0;
    // The stop is set before the next step, so there is no frame in which the stopping distance of
    // 0 could send the agent on towards the goal.
    agent.isStopped = true;
    const Vec3 before = agent.transform().position();
    w.Run(1.0f);
    EXPECT_LT(FlatDistance(agent.transform().position(), before), 0.15f);  // braking only
    agent.isStopped = false;
    // Released, the agent walks the last stretch of up to 2 m on the path it kept, without a new
    // SetDestination. With the stopping distance at 0 the path is dropped at the goal.
    ASSERT_TRUE(w.RunUntil([&] { return !agent.hasPath(); }, 5.0f));
    EXPECT_LT(FlatDistance(agent.transform().position(), goal), 0.1f);
}

TEST(NavMeshAgent, WithUpdatePositionOffOnlyTheNextPositionMoves) {
    navtest::World w;
    NavMeshAgent& agent = w.MakeAgent({-10, 0, 0});
    agent.baseOffset = 0.9f;
    agent.updatePosition = false;
    // The start is taken with both fields already set and before the first step, so the exact
    // comparison below shows that no step wrote to the transform.
    const Vec3 start = agent.transform().position();
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    w.Run(1.0f);
    EXPECT_EQ(agent.transform().position(), start);
    // The simulated agent runs ahead of its transform, so its progress has to be read from
    // nextPosition.
    EXPECT_GT(FlatDistance(agent.nextPosition(), start), 2.0f);
    EXPECT_NEAR(agent.nextPosition().y, 0.9f, 0.25f);  // the transform's height, base offset included
    EXPECT_GT(agent.velocity().x, 1.0f);

    // A transform written meanwhile does not move the agent.
    agent.transform().setPosition({-10, 0.9f, 6});
    w.engine.Step(navtest::kFrame);
    // The agent walks along z = 0, so its distance from z = 6 stays near 6. Had it taken over the
    // written transform, the difference would be close to 0.
    EXPECT_GT(std::abs(agent.nextPosition().z - 6), 3.0f);

    // Switching it back on puts the transform on the agent.
    agent.updatePosition = true;
    w.engine.Step(navtest::kFrame);
    EXPECT_LT(FlatDistance(agent.transform().position(), agent.nextPosition()), 1e-4f);
}

TEST(NavMeshAgent, SettingNextPositionMovesTheSimulatedAgent) {
    navtest::World w;
    NavMeshAgent& agent = w.MakeAgent({-10, 0, 0});
    agent.updatePosition = false;
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    w.Run(0.5f);
    struct Case {
        Vec3 to;
        const char* what;
    };
    // The cases run in order on the same agent, so the jump starts from where the small step left
    // it. Both targets are on the floor, which reaches 20 m from the origin.
    const Case cases[] = {{{-8.5f, 0, 0.3f}, "a small step along the surface"}, {{0, 0, -12}, "a jump"}};
    for (const Case& c : cases) {
        agent.setNextPosition(c.to);
        // The move is checked before any step: setNextPosition takes effect at once. The step
        // after it shows that the destination outlives the move, either with a path in hand or
        // with one asked for again.
        EXPECT_LT(FlatDistance(agent.nextPosition(), c.to), 0.05f) << c.what;
        w.engine.Step(navtest::kFrame);
        EXPECT_TRUE(agent.hasPath() || agent.pathPending()) << c.what;
    }
    // A pending path counts as still under way; waiting for hasPath alone could end the run in a
    // frame where the path is only being found anew.
    ASSERT_TRUE(w.RunUntil([&] { return !agent.hasPath() && !agent.pathPending(); }, 15.0f));
    EXPECT_LT(FlatDistance(agent.nextPosition(), {10, 0, 0}), 0.1f);
}

TEST(NavMeshAgent, TransformWrittenWhileEnabledResynchronisesTheAgent) {
    navtest::World w;
    NavMeshAgent& agent = w.MakeAgent({-10, 0, 0});
    const Vec3 goal(10, 0, 0);
    ASSERT_TRUE(agent.SetDestination(goal));
    w.Run(0.5f);
    agent.transform().setPosition({0, 0, 12});
    // The written transform is taken up by the step, not by setPosition itself, so nextPosition is
    // read only after it.
    w.engine.Step(navtest::kFrame);
    EXPECT_LT(FlatDistance(agent.nextPosition(), {0, 0, 12}), 0.2f);
    EXPECT_LT(FlatDistance(agent.transform().position(), {0, 0, 12}), 0.2f);
    // It keeps its destination and walks there from the new place.
    ASSERT_TRUE(w.RunUntil([&] { return !agent.hasPath() && !agent.pathPending(); }, 15.0f));
    EXPECT_LT(FlatDistance(agent.transform().position(), goal), 0.1f);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST(NavMeshAgent, TransformWrittenOntoTheFloorAboveTakesTheAgentUpThere) {
    // With a grade of 0.5 the ramp needs 3 / 0.5 = 6 m to climb 3 m, so it runs from x = 6 to the
    // slab's edge at x = 12. The slab is 0.2 m thick with its underside at 2.8 m, which leaves
    // room for the 1.8 m agent on the ground below.
    navtest::World w(navtest::FloorAndSlab(0.5f));
    NavMeshAgent& agent = w.MakeAgent({17, 0, 0});
    ASSERT_TRUE(agent.isOnNavMesh());
    // Two surfaces lie over x = 17, at heights 0 and 3. The agent must start on the lower one for
    // the move up to prove anything.
    EXPECT_LT(agent.nextPosition().y, 0.5f);
    // Straight above, on the slab: the ground under it leads there in plan, but not in height.
    agent.transform().setPosition({17, 3, 0});
    w.engine.Step(navtest::kFrame);
    EXPECT_NEAR(agent.nextPosition().y, 3.0f, 0.3f);
    EXPECT_NEAR(agent.transform().position().y, 3.0f, 0.3f);
    // From there a walk down the ramp to the ground is a complete path.
    ASSERT_TRUE(agent.SetDestination({-10, 0, 0}));
    ASSERT_TRUE(w.RunUntil([&] { return !agent.hasPath() && !agent.pathPending(); }, 20.0f));
    EXPECT_LT(FlatDistance(agent.transform().position(), {-10, 0, 0}), 0.1f);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST(NavMeshAgent, WarpPlacesOnTheMeshAndClearsThePath) {
    navtest::World w;
    NavMeshAgent& agent = w.MakeAgent({-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    w.Run(0.3f);
    ASSERT_TRUE(agent.Warp({5, 0.5f, -5}));
    // FlatDistance leaves out y, so the half metre the target floats above the floor does not
    // count here.
    EXPECT_LT(FlatDistance(agent.transform().position(), {5, 0, -5}), 1e-3f);
    EXPECT_FALSE(agent.hasPath());
    // More steps show that neither the old destination nor the speed from before the warp carries
    // the agent on.
    w.Run(0.5f);
    EXPECT_LT(FlatDistance(agent.transform().position(), {5, 0, -5}), 1e-3f);
    EXPECT_FALSE(agent.Warp({100, 0, 100}));  // nothing near
    // A warp that fails leaves the agent where it was instead of moving it part of the way.
    EXPECT_LT(FlatDistance(agent.transform().position(), {5, 0, -5}), 1e-3f);
}

TEST(NavMeshAgent, AgentOffTheMeshIsInvalidUntilWarpedOn) {
    navtest::World w;
    NavMeshAgent& agent = w.MakeAgent({100, 0, 100});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid);
    // The target itself is on the floor. The request is refused because the agent has no place on
    // the mesh to start from.
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    w.Run(0.2f);
    EXPECT_EQ(agent.transform().position(), Vec3(100, 0, 100));

    NavMeshHit hit;
    // The point is 3 m above the floor, within the 4 m search distance, so the hit lands on the
    // mesh and can be handed to Warp.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 3, 0}, hit, 4.0f, NavMesh::kAllAreas));
    ASSERT_TRUE(agent.Warp(hit.position));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NE(agent.pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(agent.SetDestination({3, 0, 0}));
}

TEST(NavMeshAgent, DisablingLeavesTheCrowdAndEnablingRejoins) {
    navtest::World w;
    NavMeshAgent& agent = w.MakeAgent({-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    w.Run(0.5f);
    agent.setEnabled(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    const Vec3 where = agent.transform().position();
    w.Run(0.5f);
    EXPECT_EQ(agent.transform().position(), where);
    agent.setEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    // Enabling again puts the agent back on the mesh where its transform stands, but the old
    // destination is gone and has to be set anew.
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LT(FlatDistance(agent.nextPosition(), where), 0.05f);
}

TEST(NavMeshAgent, TimeScaleZeroHoldsAgents) {
    navtest::World w;
    NavMeshAgent& agent = w.MakeAgent({-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    w.Run(0.3f);
    Time::setTimeScale(0);
    const Vec3 where = agent.transform().position();
    w.Run(0.5f);
    // The scale is set on Time and not on this world, so it is put back before the check. Nothing
    // between the two calls can return early and leave it at 0.
    Time::setTimeScale(1);
    EXPECT_EQ(agent.transform().position(), where);
}

TEST(NavMeshAgent, DestroyedAgentLeavesTheCrowd) {
    navtest::World w;
    NavMeshAgent& doomed = w.MakeAgent({-10, 0, 0}, "Doomed");
    NavMeshAgent& other = w.MakeAgent({-10, 0, 3}, "Other");
    ASSERT_TRUE(doomed.SetDestination({10, 0, 0}));
    ASSERT_TRUE(other.SetDestination({10, 0, 3}));
    w.Run(0.2f);
    // From here on the reference doomed must not be used, since its object is gone after the steps
    // that follow.
    Destroy(&doomed.gameObject());
    w.Run(0.5f);
    EXPECT_EQ(w.engine.Find("Doomed"), nullptr);
    NavMeshAgent& fresh = w.MakeAgent({-10, 0, -3}, "Fresh");
    EXPECT_TRUE(fresh.isOnNavMesh());
    // Taking one agent out and adding another must not disturb a third: Other keeps its own path
    // and finishes it.
    EXPECT_TRUE(other.hasPath());
    ASSERT_TRUE(w.RunUntil([&] { return !other.hasPath(); }, 15.0f));
    EXPECT_LT(FlatDistance(other.transform().position(), {10, 0, 3}), 0.1f);
}

TEST(NavMeshAgent, StateIsReachableByNameForTheRunner) {
    navtest::World w;
    NavMeshAgent& agent = w.MakeAgent({-10, 0, 0});
    const ComponentType& type = NavMeshAgent::StaticType();
    // A void pointer carries no type, so the conversion to Component has to come first; the
    // address of a base can differ from that of the whole object.
    void* owner = static_cast<Component*>(&agent);
    const FieldInfo* destination = type.findField("destination");
    const FieldInfo* status = type.findField("pathStatus");
    const FieldInfo* pending = type.findField("pathPending");
    ASSERT_TRUE(destination && status && pending);

    Value target;
    std::string error;
    ASSERT_TRUE(Value::Parse("[10, 0, 0]", target, error));
    // Writing this field acts like a call to SetDestination: the path is pending right after it
    // and is found in the next step.
    ASSERT_TRUE(WriteField(*destination, owner, target, nullptr, error)) << error;
    EXPECT_TRUE(ReadField(*pending, owner, nullptr).asBool());
    w.engine.Step(navtest::kFrame);
    EXPECT_EQ(ReadField(*status, owner, nullptr).asString(), "PathComplete");
    // If the text parses, its value is offered to the field, otherwise an empty Value is; the
    // write must be refused either way.
    EXPECT_FALSE(WriteField(*status, owner, Value::Parse("\"PathInvalid\"", target, error) ? target : Value(), nullptr,
                            error));  // read-only state

    // Velocity can be written: the agent stops dead for this step.
    w.Run(1.0f);
    agent.setVelocity(Vec3(0));
    EXPECT_EQ(agent.velocity(), Vec3(0));
}
