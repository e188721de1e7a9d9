// Obstacles switch polygons off while their object is active: paths and agents go around them.
#include <gtest/gtest.h>

#include <algorithm>

#include "NavTestWorld.h"
#include "engine/nav/NavMeshObstacle.h"

using namespace engine;
using navtest::FlatDistance;

namespace {

// Only the corners need checking, since between two corners of a straight stretch z cannot go
// beyond both ends. Corners at z = 0, 8.4 and 0 give 8.4, and a path without corners gives 0.
float WidestDetour(const NavMeshPath& path) {
    float widest = 0;
    for (const Vec3& c : path.corners) widest = std::max(widest, std::abs(c.z));
    return widest;
}

// A wall across the straight line from (-10, 0, 0) to (10, 0, 0), 16 m long.
NavMeshObstacle& MakeWall(navtest::World& w) {
    GameObject* wall = w.engine.CreateGameObject("Wall");
    wall->transform().setPosition({0, 1, 0});
    auto* obstacle = wall->AddComponent<NavMeshObstacle>();
    obstacle->shape = NavMeshObstacleShape::Box;
    obstacle->size = {1, 2, 16};
    // Shape and size are set after the component is added, so one step lets the obstacle take them
    // up before the caller samples the mesh. The wall then covers x from -0.5 to 0.5 and z from -8
    // to 8, leaving 12 m of floor beyond each end.
    w.engine.Step(navtest::kFrame);
    return *obstacle;
}

}  // namespace

TEST(NavMeshObstacle, SwitchedOnMakesThePathGoAroundIt) {
    navtest::World w;
    NavMeshAgent& agent = w.MakeAgent({-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    w.engine.Step(navtest::kFrame);
    EXPECT_LT(WidestDetour(agent.path()), 0.1f);  // straight across

    NavMeshObstacle& wall = MakeWall(w);
    EXPECT_TRUE(wall.isCarving());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::kAllAreas));
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    w.engine.Step(navtest::kFrame);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    // The wall ends at z = 8 on either side, so a path round it must have a corner farther out
    // than that.
    EXPECT_GT(WidestDetour(agent.path()), 8.0f);

    // The agent walks round the end of the wall, never through it.
    bool crossedWall = false;
    const bool arrived = w.RunUntil(
        [&] {
            const Vec3 p = agent.transform().position();
            // The flag stays set once raised, so a single frame inside the wall's outline is
            // enough to fail, however the walk ends.
            crossedWall = crossedWall || (std::abs(p.x) < 0.5f && std::abs(p.z) < 8.0f);
            return !agent.hasPath() && !agent.pathPending();
        },
        30.0f);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(crossedWall);
    EXPECT_LT(FlatDistance(agent.transform().position(), {10, 0, 0}), 0.1f);
}

TEST(NavMeshObstacle, DeactivatedObjectOpensTheWayAgain) {
    navtest::World w;
    NavMeshObstacle& wall = MakeWall(w);
    NavMeshAgent& agent = w.MakeAgent({-10, 0, 0});
    wall.gameObject().SetActive(false);
    EXPECT_FALSE(wall.isCarving());
    NavMeshHit hit;
    // No step lies between switching the object off and this sample: deactivation opens the
    // polygons at once, unlike a moved transform, which waits for the next step.
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::kAllAreas));
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    w.engine.Step(navtest::kFrame);
    EXPECT_LT(WidestDetour(agent.path()), 0.1f);

    // Two obstacles over the same polygons: the way opens only when both are gone.
    wall.gameObject().SetActive(true);
    NavMeshObstacle& second = MakeWall(w);
    // Here the component is switched off and its object stays active. Both ways must release the
    // hole.
    wall.setEnabled(false);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::kAllAreas));
    second.setEnabled(false);
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::kAllAreas));
}

TEST(NavMeshObstacle, MovingTheObjectMovesTheHole) {
    navtest::World w;
    NavMeshObstacle& wall = MakeWall(w);
    wall.transform().setPosition({-15, 1, 0});
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::kAllAreas));  // until the next step
    w.engine.Step(navtest::kFrame);
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::kAllAreas));
    // The hole is now round x = -15, so the old place is free and the new one closed by the same
    // step.
    EXPECT_FALSE(NavMesh::SamplePosition({-15, 0, 0}, hit, 0.5f, NavMesh::kAllAreas));
}
