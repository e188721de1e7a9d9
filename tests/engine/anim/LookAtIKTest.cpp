// The look-at solver turns the head bone toward its target after the animator has run.
#include <cmath>

#include "AnimTestSupport.h"
#include "engine/anim/LookAtIK.h"

namespace {

using animtest::AnimTest;
using engine::HumanBodyBones;
using engine::LookAtIK;
using engine::Vec3;

// Sets up a head under an animator, facing +Z, with a target 5 m to its right at the same height,
// so a full turn is 90 degrees about the vertical. Each test sets the solver's weights, steps the
// engine and measures the angle left between the facing and the target. The solver sits on the
// animator's object and takes its bones from the animator's bone map. The objects belong to the
// engine, and the fixture only points at them.
class LookAtTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        animator = MakeAnimator("Student");
        engine::GameObject* head = engine::GameObject::Create("Head");
        head->transform().SetParent(&animator->transform(), false);
        head->transform().setLocalPosition({0, 1.6f, 0});
        headBone = &head->transform();
        // The path starts below the animator's object. The map has to be filled before the first
        // step, when the solver needs the head.
        animator->bones = {{HumanBodyBones::Head, "Head"}};
        target = &engine::GameObject::Create("Target")->transform();
        target->setPosition({5, 1.6f, 0});  // straight to the right of a head facing +Z
        ik = animator->gameObject().AddComponent<LookAtIK>();
        ik->target = engine::Ref<engine::Transform>(target);
    }
    float HeadAngleToTarget() const { return HeadAngleToTarget(headBone->forward()); }
    // Takes the facing from the caller, for a bone whose own forward axis is not the way the
    // character looks.
    float HeadAngleToTarget(Vec3 facing) const {
        return engine::math::Angle(facing, target->position() - headBone->position());
    }

    engine::Animator* animator = nullptr;
    engine::Transform* headBone = nullptr;
    engine::Transform* target = nullptr;
    LookAtIK* ik = nullptr;
};

TEST_F(LookAtTest, FullWeightWithoutClampFacesTheTarget) {
    ik->headWeight = 1;
    ik->clampWeightHead = 0;
    engine_.Step(0.02f);
    EXPECT_NEAR(HeadAngleToTarget(), 0.0f, 0.1f);
    EXPECT_EQ(ik->head.get(), headBone);  // taken from the animator's bone map
}

TEST_F(LookAtTest, WeightsAndClampLimitTheTurnAndItDoesNotAccumulate) {
    struct Case {
        float weight, headWeight, clampHead, expectedTurn;
    };
    // The expected turns fit 90 * weight * headWeight, held to a limit of 180 * (1 - clamp). A
    // clamp of 0.75 allows 45 degrees, and a clamp of 1 allows none.
    const Case cases[] = {
        {1.0f, 0.5f, 0.0f, 45.0f},                              // half the way
        {1.0f, 1.0f, 0.5f, 90.0f},                              // half clamping allows up to 90 degrees
        {1.0f, 1.0f, 0.75f, 45.0f}, {0.5f, 1.0f, 0.0f, 45.0f},  // the master weight scales the head's
        {1.0f, 1.0f, 1.0f, 0.0f},                               // full clamping keeps looking ahead
    };
    for (const Case& c : cases) {
        ik->weight = c.weight;
        ik->headWeight = c.headWeight;
        ik->clampWeightHead = c.clampHead;
        // Several steps show that each turn starts from the unturned pose. Starting from its own
        // last result, half weight would give 45 degrees, then 67.5, and creep on to the target.
        for (int i = 0; i < 5; ++i) engine_.Step(0.02f);
        float turned = engine::math::Angle(headBone->forward(), engine::math::Forward());
        EXPECT_NEAR(turned, c.expectedTurn, 0.1f) << c.headWeight << " " << c.clampHead;
    }
}

TEST_F(LookAtTest, FollowsAMovingTargetAndLetsGoWhenDisabled) {
    ik->headWeight = 1;
    ik->clampWeightHead = 0;
    engine_.Step(0.02f);
    // The target jumps to the opposite side, and one step is enough to face it: the turn is not
    // spread over frames.
    target->setPosition({-5, 1.6f, 0});
    engine_.Step(0.02f);
    EXPECT_NEAR(HeadAngleToTarget(), 0.0f, 0.1f);
    // Disabling gives the head its unturned pose back at once, as no step runs before the check.
    ik->setEnabled(false);
    EXPECT_NEAR(engine::math::Angle(headBone->forward(), engine::math::Forward()), 0.0f, 0.01f);
}

TEST_F(LookAtTest, TurnsFromThePoseOthersGiveTheHeadThisFrame) {
    ik->headWeight = 1;
    ik->clampWeightHead = 0;
    ik->target = engine::Ref<engine::Transform>();
    engine_.Step(0.02f);
    // Other code poses the head (tilted down); with no target the pose stays as given.
    engine::Quat tilted = engine::math::Euler({30, 0, 0});
    // The pose changes between two steps, as an animation or a script would do it. The solver has
    // to accept it as the new starting pose and not put back the one it remembers.
    headBone->setLocalRotation(tilted);
    engine_.Step(0.02f);
    EXPECT_NEAR(engine::math::Angle(headBone->localRotation(), tilted), 0.0f, 0.01f);
    // With a target again, the turn starts from the tilted pose and must still end exactly on the
    // target.
    ik->target = engine::Ref<engine::Transform>(target);
    engine_.Step(0.02f);
    EXPECT_NEAR(HeadAngleToTarget(), 0.0f, 0.1f);
}

TEST_F(LookAtTest, BonesWhoseAxesPointElsewhereStillLookAtTheTarget) {
    // A rig whose head bone faces the character's way along its own Y axis.
    headBone->setLocalRotation(engine::math::Euler({-90, 0, 0}));
    // Taken before the solver runs. Its inverse turns the character's forward into the bone's own
    // axes, and the bone's later rotation carries that direction back into the world. This gives
    // where the face points, whatever the bone's axes are.
    engine::Quat bound = headBone->rotation();
    ik->headWeight = 1;
    ik->clampWeightHead = 0;
    engine_.Step(0.02f);
    Vec3 facing = headBone->rotation() * (glm::inverse(bound) * engine::math::Forward());
    EXPECT_NEAR(HeadAngleToTarget(facing), 0.0f, 0.1f);
}

TEST_F(LookAtTest, ATargetStraightBehindTurnsAboutTheVertical) {
    // Facing and target are exactly opposite, so their cross product is zero and gives no axis to
    // turn about. A turn about a sideways axis would face the target too, but with the head upside
    // down; the up check below rules that out.
    target->setPosition({0, 1.6f, -5});
    ik->headWeight = 1;
    ik->clampWeightHead = 0;
    engine_.Step(0.02f);
    EXPECT_NEAR(HeadAngleToTarget(), 0.0f, 0.1f);
    EXPECT_NEAR(headBone->up().y, 1.0f, 1e-4f);  // not upside down
}

TEST_F(LookAtTest, EyesTurnWithTheirOwnWeight) {
    engine::GameObject* eye = engine::GameObject::Create("EyeL");
    eye->transform().SetParent(headBone, false);
    animator->bones.push_back({HumanBodyBones::LeftEye, "Head/EyeL"});
    // With the head's weight at 0 the head must stay still, so the eye has to make the whole 90
    // degree turn by itself.
    ik->headWeight = 0;
    ik->eyesWeight = 1;
    ik->clampWeightEyes = 0;
    engine_.Step(0.02f);
    EXPECT_NEAR(engine::math::Angle(headBone->forward(), engine::math::Forward()), 0.0f, 0.01f);
    Vec3 toTarget = target->position() - eye->transform().position();
    EXPECT_NEAR(engine::math::Angle(eye->transform().forward(), toTarget), 0.0f, 0.1f);
}

}  // namespace
