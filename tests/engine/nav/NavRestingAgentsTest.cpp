// Agents at rest sit out the crowd's step: two crowds on one mesh with the same agents, one stepped
// with the resting pass and one stepped by Detour alone, end every step with the same agents.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "NavTestWorld.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

using namespace engine;

namespace {

// A 120 m long floor: room for a group far from a walker and for the walker to reach it.
NavBuildGeometry LongFloor() {
    NavBuildGeometry g;
    g.AppendBox({0, -0.5f, 0}, {60, 0.5f, 10}, Quat(1, 0, 0, 0), NavMesh::kWalkable);
    return g;
}

// Everything of an agent that a step can change (the corridor's path lives apart from the agent).
void ExpectSameAgent(const dtCrowdAgent& a, const dtCrowdAgent& b, int slot, int step) {
    SCOPED_TRACE(testing::Message() << "agent " << slot << " after step " << step);
    auto same = [](const void* x, const void* y, size_t n) { return std::memcmp(x, y, n) == 0; };
    EXPECT_TRUE(same(a.npos, b.npos, sizeof a.npos));
    EXPECT_TRUE(same(a.vel, b.vel, sizeof a.vel));
    EXPECT_TRUE(same(a.nvel, b.nvel, sizeof a.nvel));
    EXPECT_TRUE(same(a.dvel, b.dvel, sizeof a.dvel));
    EXPECT_TRUE(same(a.disp, b.disp, sizeof a.disp));
    EXPECT_TRUE(same(&a.desiredSpeed, &b.desiredSpeed, sizeof(float)));
    EXPECT_TRUE(same(&a.targetReplanTime, &b.targetReplanTime, sizeof(float)));
    EXPECT_TRUE(same(&a.topologyOptTime, &b.topologyOptTime, sizeof(float)));
    EXPECT_EQ(a.targetState, b.targetState);
    EXPECT_EQ(a.state, b.state);
    ASSERT_EQ(a.nneis, b.nneis);
    for (int i = 0; i < a.nneis; ++i) EXPECT_EQ(a.neis[i].idx, b.neis[i].idx);
    ASSERT_EQ(a.ncorners, b.ncorners);
    EXPECT_TRUE(same(a.cornerVerts, b.cornerVerts, sizeof(float) * 3 * a.ncorners));
    EXPECT_TRUE(same(a.corridor.getPos(), b.corridor.getPos(), sizeof(float) * 3));
    ASSERT_EQ(a.corridor.getPathCount(), b.corridor.getPathCount());
    EXPECT_TRUE(same(a.corridor.getPath(), b.corridor.getPath(), sizeof(dtPolyRef) * a.corridor.getPathCount()));
    EXPECT_EQ(a.boundary.getSegmentCount(), b.boundary.getSegmentCount());
}

}  // namespace

TEST(NavRestingAgents, AGroupAtRestSitsOutStepsAndEveryAgentEndsEachStepAsWithTheWholeCrowd) {
    std::unique_ptr<NavMesh> mesh = NavMesh::Create(NavMeshBuilder::Build(LongFloor(), navtest::AgentSettings()));
    ASSERT_TRUE(mesh);
    std::unique_ptr<NavCrowd> pass = NavCrowd::Create(*mesh, 8), whole = NavCrowd::Create(*mesh, 8);
    ASSERT_TRUE(pass && whole);
    const dtCrowdAgentParams params = NavCrowd::MakeParams(0.3f, 1.8f, 3.5f, 8.0f);
    // A group of four close together at the far end, one alone at the other, a walker between.
    const Vec3 places[] = {{50, 0, 0}, {51, 0, 0}, {50, 0, 1}, {51, 0, 1.2f}, {-40, 0, 5}, {15, 0, 0}};
    for (const Vec3& p : places) {
        Vec3 onMesh(0);
        ASSERT_TRUE(mesh->FindNearest(p, {1, 2, 1}, onMesh));
        ASSERT_GE(pass->Add(onMesh, params), 0);
        ASSERT_GE(whole->Add(onMesh, params), 0);
    }
    const int walker = 5, lone = 4, member = 0;
    auto toward = [&](int slot, const Vec3& target) {
        Vec3 onMesh(0);
        const dtPolyRef ref = mesh->FindNearest(target, {2, 2, 2}, onMesh);
        ASSERT_NE(ref, 0u);
        pass->detour().requestMoveTarget(slot, ref, &onMesh.x);
        whole->detour().requestMoveTarget(slot, ref, &onMesh.x);
    };
    std::vector<int> sitting(1500, 0);  // agents that sat out each step
    for (int step = 0; step < 1500; ++step) {
        if (step == 100) toward(walker, {49, 0, 3});     // walks up to the group, which wakes
        if (step == 800) toward(walker, {15, 0, 0});     // and walks away again
        if (step == 1200) toward(member, {40, 0, -5});   // one of the group leaves
        if (step == 1300) {                              // the lone one is pushed
            const float v[3] = {0.5f, 0, 0};
            for (NavCrowd* c : {pass.get(), whole.get()}) {
                dtCrowdAgent* a = c->editableAgent(lone);
                std::memcpy(a->vel, v, sizeof v);
            }
        }
        // A frame of another length now and then: rest holds for one step length only.
        const float dt = step % 97 == 0 ? 1.0f / 30.0f : navtest::kFrame;
        pass->Update(dt);
        whole->detour().update(dt, nullptr);
        sitting[step] = pass->restingLastStep();
        for (int slot = 0; slot < 6; ++slot) ExpectSameAgent(*pass->agent(slot), *whole->agent(slot), slot, step);
        if (HasFatalFailure() || HasFailure()) return;
    }
    // All six at rest before the walker sets off; only the lone one while the walker stands at the
    // group; the group again once the walker is far, while it still walks.
    EXPECT_EQ(sitting[50], 6);
    EXPECT_EQ(sitting[700], 1);
    EXPECT_EQ(sitting[1100], 5);
}
