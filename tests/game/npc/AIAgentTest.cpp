// The controller's nav bridge: with the behaviour component off, an on-screen body whose agent
// plans (position updates off) and whose controller is on is walked along the agent's path.
#include <gtest/gtest.h>

#include <algorithm>

#include "CharacterAIMoveFixture.h"

namespace movetest {
namespace {

class AIAgentBridge : public MoveFixture {
protected:
    // A shown body with its controller on, the agent planning only, and a path to `goal` asked for.
    CharacterAI* Walker(const Vec3& from, const Vec3& goal) {
        CharacterAI* ai = Npc(from, true, true);
        ai->Speed = 1;
        engine::NavMeshAgent* agent = ai->m_Agent.get();
        agent->updatePosition = false;
        agent->stoppingDistance = 0.5f;
        agent->SetDestination(goal);
        return ai;
    }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kStep) engine_.Step(kStep);
    }
};

TEST_F(AIAgentBridge, WalksAroundTheWallToTheDestinationWhileTheBehaviourIsOff) {
    const Vec3 goal{10, 0, 0};
    CharacterAI* ai = Walker({0, 0, 0}, goal);
    ASSERT_FALSE(ai->enabled());
    float closest = FlatDistance(ai->transform().position(), goal);
    for (float t = 0; t < 40 && closest > 1.0f; t += kStep) {
        engine_.Step(kStep);
        closest = std::min(closest, FlatDistance(ai->transform().position(), goal));
    }
    EXPECT_LE(closest, 1.0f) << "the body reaches the far side of the wall";
    EXPECT_LE(FlatDistance(ai->m_Agent->nextPosition(), ai->transform().position()), 0.1f)
        << "the agent is kept on the body";
}

TEST_F(AIAgentBridge, HoldsStillWithoutAPathOrWithinStoppingDistance) {
    CharacterAI* idle = Npc({-10, 0, -10}, true, true);
    idle->m_Agent->updatePosition = false;
    CharacterAI* near = Walker({-10, 0, 10}, {-10, 0, 10.3f});
    Run(2);
    EXPECT_LE(FlatDistance(idle->transform().position(), {-10, 0, -10}), 0.05f);
    EXPECT_LE(FlatDistance(near->transform().position(), {-10, 0, 10}), 0.05f);
}

TEST_F(AIAgentBridge, LeavesTheBodyAloneWhenItIsNotTheBridgesToWalk) {
    struct Case {
        const char* what;
        bool bridgeOn;
        bool controllerOn;
    };
    const Case cases[] = {
        {"bridge off", false, true},
        {"controller off", true, false},
    };
    float z = -15;
    for (const Case& c : cases) {
        const Vec3 from{-15, 0, z};
        CharacterAI* ai = Walker(from, {-5, 0, z});
        ai->m_naveMeshAgentBridge->setEnabled(c.bridgeOn);
        ai->m_RigidbodyCC->setEnabled(c.controllerOn);
        Run(1);
        EXPECT_LE(FlatDistance(ai->transform().position(), from), 0.05f) << c.what;
        z += 5;
    }
}

}  // namespace
}  // namespace movetest
