// The level-of-detail switch on a nav-mesh walker: hidden, the body is frozen and its agent alone
// carries it along the path; shown again, controller and collider take over.
#include <gtest/gtest.h>

#include "CharacterAIMoveFixture.h"

namespace movetest {
namespace {

using ViewTest = MoveFixture;

// Calls the view switch directly, without moving a player, and checks which component is in charge
// of the body afterwards. Hiding hands the movement over to the agent by turning off controller,
// collider and bridge and letting the agent write the position; showing reverses this. The three
// tests cover a body with a path, one without, and one whose collider setting forbids the change.
TEST_F(ViewTest, AHiddenWalkerOnAPathIsCarriedByItsAgentAndShownAgainWithItsController) {
    CharacterAI* ai = Npc({-10, 0, -10}, true, true);
    engine::Transform* goal = Point({-10, 0, 10});
    ai->isPatrolMode = CharacterAI::PatrolMode::NavMesh;
    ai->NavMeshStart(goal);
    engine_.StepFrames(3, kStep);
    ASSERT_TRUE(ai->m_Agent->hasPath());

    ai->CharaView(false);
    EXPECT_EQ(ai->m_Rigidbody->constraints, engine::RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(ai->m_Rigidbody->isKinematic);
    EXPECT_FALSE(ai->m_CapsuleCollider->enabled());
    EXPECT_FALSE(ai->m_RigidbodyCC->enabled());
    EXPECT_FALSE(ai->m_naveMeshAgentBridge->enabled());
    EXPECT_TRUE(ai->m_Agent->updatePosition);
    const Vec3 start = ai->transform().position();
    engine_.StepFrames(50, kStep);
    EXPECT_GT(FlatDistance(ai->transform().position(), start), 1) << "the agent moves the frozen body";

    ai->CharaView(true);
    EXPECT_EQ(ai->m_Rigidbody->constraints, engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_FALSE(ai->m_Rigidbody->isKinematic);
    EXPECT_TRUE(ai->m_CapsuleCollider->enabled());
    EXPECT_TRUE(ai->m_RigidbodyCC->enabled());
    EXPECT_FALSE(ai->LoopControl);
    EXPECT_EQ(ai->LoopControlBai, 1);
}

// No path is started here, so nothing may carry the body once the controller is off; gravity or
// leftover motion would show up in the distance.
TEST_F(ViewTest, AHiddenStandingNpcStaysFrozenWhereItIs) {
    CharacterAI* ai = Npc({-10, 0, -10}, true, false);
    ai->CharaView(false);
    EXPECT_FALSE(ai->m_RigidbodyCC->enabled());
    const Vec3 start = ai->transform().position();
    engine_.StepFrames(50, kStep);
    EXPECT_LT(FlatDistance(ai->transform().position(), start), 1e-3f);
}

TEST_F(ViewTest, FrozenColliderSettingLeavesColliderAndConstraintsAlone) {
    CharacterAI* ai = Npc({-10, 0, -10}, true, false);
    // Collider, constraints and LoopControl are set to the opposite of what showing normally
    // writes, so a single write by the skipped branch would be noticed.
    ai->ColliderOFF_Freeze = true;
    ai->m_CapsuleCollider->setEnabled(false);
    ai->m_Rigidbody->constraints = engine::RigidbodyConstraints::FreezeAll;
    ai->LoopControl = true;
    ai->CharaView(true);
    EXPECT_FALSE(ai->m_CapsuleCollider->enabled());
    EXPECT_EQ(ai->m_Rigidbody->constraints, engine::RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(ai->LoopControl) << "the shown branch is skipped as a whole";
}

}  // namespace
}  // namespace movetest
