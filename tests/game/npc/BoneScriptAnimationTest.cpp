// Scripted bone poses: the walk swing and its bounce, the standing pose put on once, the sitting
// poses, the visibility gate, re-enabling, and rigs without an upper chest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/npc/BoneScriptAnimation.h"

namespace {

using engine::HumanBodyBones;
using engine::Transform;
using engine::Vec3;
using game::BoneScriptAnimation;
using AnimeID = game::BoneScriptAnimation::AnimeID;

constexpr float kStep = 0.02f;  // one physics step per frame

// The angle in degrees between a bone's local rotation and the given Euler angles.
float AngleOff(const Transform& bone, const Vec3& euler) {
    // Comparing rotations instead of angle triples makes equivalent Eulers count as equal: a bone
    // at 350 degrees and an expected -10 are zero degrees apart.
    return engine::math::Angle(bone.localRotation(), engine::math::Euler(euler));
}

class BoneScriptAnimationTest : public ::testing::Test {
protected:
    // The script poses a body only while its renderer is seen, so the render system is asked for
    // before any body or camera exists.
    BoneScriptAnimationTest() { engine_.system<engine::RenderSystem>(); }

    // A body at the origin with one child per humanoid bone (named after it), a body mesh and a
    // camera in front of it. The bones are found through the animator's bone map.
    BoneScriptAnimation* MakeBody(bool withUpperChest = true, const Vec3& leftArmRest = Vec3(0)) {
        body = engine_.CreateGameObject("Body");
        engine::GameObject* mesh = engine_.CreateGameObject("Mesh");
        mesh->transform().SetParent(&body->transform(), false);
        renderer = mesh->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->localBounds = engine::Bounds{Vec3(0, 1, 0), Vec3(0.5f, 1, 0.5f)};
        auto* animator = body->AddComponent<engine::Animator>();
        // Indices up to RightHand get a bone, and so does 54, the upper chest at which the loop
        // ends. Without the upper chest the animator's map has no entry for it and the script's
        // Chest2_T stays null.
        for (int b = 0; b <= static_cast<int>(HumanBodyBones::UpperChest); ++b) {
            const bool used = b <= static_cast<int>(HumanBodyBones::RightHand) || b == 54;
            if (!used || (b == 54 && !withUpperChest)) continue;
            const std::string boneName = "Bone" + std::to_string(b);
            engine::GameObject* bone = engine_.CreateGameObject(boneName);
            // Each bone hangs straight from the body instead of from its anatomical parent. The
            // tests compare local rotations only, so a flat rig is enough.
            bone->transform().SetParent(&body->transform(), false);
            animator->bones.push_back({static_cast<HumanBodyBones>(b), boneName});
        }
        // The rest angle has to be set before the script is added below, because the recorded
        // angles are read right after MakeBody with no step in between.
        animator->GetBoneTransform(HumanBodyBones::LeftUpperArm)->setLocalEulerAngles(leftArmRest);
        camera = engine_.CreateGameObject("Camera");
        camera->transform().setPosition({0, 1, -5});
        camera->AddComponent<engine::Camera>();
        bones = body->AddComponent<BoneScriptAnimation>();
        return bones;
    }

    Transform& Bone(HumanBodyBones b) { return *body->GetComponent<engine::Animator>()->GetBoneTransform(b); }
    void Steps(int n) { engine_.StepFrames(n, kStep); }
    // Moves the camera from z -5 to z 50, past the body at the origin, so that the body lies
    // behind it.
    void LookAway() { camera->transform().setPosition({0, 1, 50}); }

    engine::Engine engine_;
    engine::GameObject* body = nullptr;
    engine::GameObject* camera = nullptr;
    engine::SkinnedMeshRenderer* renderer = nullptr;
    BoneScriptAnimation* bones = nullptr;
};

TEST_F(BoneScriptAnimationTest, FindsItsBonesAndRecordsRestAnglesWithinAFullTurn) {
    MakeBody(true, Vec3(-10, 0, 0));
    EXPECT_EQ(bones->Head_T.get(), &Bone(HumanBodyBones::Head));
    EXPECT_EQ(bones->Chest2_T.get(), &Bone(HumanBodyBones::UpperChest));
    EXPECT_EQ(bones->m_Renderer.get(), renderer);
    // A rest angle of -10 is recorded as 360 - 10 = 350, so rest angles are kept as positive
    // turns.
    EXPECT_NEAR(bones->ArmL_V.x, 350, 0.01f);
    EXPECT_EQ(bones->animeID, AnimeID::Walk1);
}

TEST_F(BoneScriptAnimationTest, WalkSwingsArmsAndLegsAgainstEachOtherAndBouncesAtTheAmplitude) {
    MakeBody();
    Steps(1);  // the renderer is seen from the end of the first frame on
    ASSERT_TRUE(renderer->isVisible());
    Steps(1);
    // At 91 degrees per second a step of 0.02 s turns the swing by 1.82 degrees. Only the second
    // step counts, since the body was not yet seen during the first and Kaiten was still 0.
    const float swing = 0.7f * kStep * BoneScriptAnimation::kSwingRate;
    EXPECT_NEAR(bones->Kaiten, swing, 1e-4f);
    EXPECT_LT(AngleOff(Bone(HumanBodyBones::LeftUpperArm), {swing, 0, 80}), 0.05f);
    EXPECT_LT(AngleOff(Bone(HumanBodyBones::RightUpperArm), {-swing, 0, -80}), 0.05f);
    EXPECT_LT(AngleOff(Bone(HumanBodyBones::RightUpperLeg), {swing, 0, 0}), 0.05f);
    EXPECT_LT(AngleOff(Bone(HumanBodyBones::LeftUpperLeg), {-swing, 0, 0}), 0.05f);

    // 26 degrees at 91 per second: the swing turns back after 15 steps and never passes the amplitude.
    float largest = 0;
    // One swing step is already done, so step 14 of this loop reaches 26 (15 x 1.82 = 27.3, cut to
    // 26). The 52 degrees back to -26 take 29 more, so 60 steps cover both turning points.
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        largest = std::max(largest, std::abs(bones->Kaiten));
    }
    EXPECT_FLOAT_EQ(largest, 26);
    // Turning back flips only the sign of vl; its size stays 0.7, so both directions swing equally
    // fast.
    EXPECT_NEAR(std::abs(bones->vl), 0.7f, 1e-6f);
}

TEST_F(BoneScriptAnimationTest, AnUnseenBodyKeepsItsPoseAndItsSwing) {
    MakeBody();
    Steps(5);
    LookAway();
    Steps(1);
    ASSERT_FALSE(renderer->isVisible());
    // The reference pose is taken after the step that hides the body, because that step may still
    // have moved the bones.
    const float kaiten = bones->Kaiten;
    const engine::Quat arm = Bone(HumanBodyBones::LeftUpperArm).localRotation();
    Steps(20);
    EXPECT_FLOAT_EQ(bones->Kaiten, kaiten);
    EXPECT_LT(engine::math::Angle(Bone(HumanBodyBones::LeftUpperArm).localRotation(), arm), 1e-3f);
}

TEST_F(BoneScriptAnimationTest, IdlePutsTheArmsDownOnceAndThenLeavesTheBonesToOthers) {
    MakeBody();
    bones->animeID = AnimeID::Idle1;
    // The first step makes the renderer visible and the second applies the pose.
    Steps(2);
    EXPECT_LT(AngleOff(Bone(HumanBodyBones::LeftUpperArm), {0, 0, 80}), 0.05f);
    EXPECT_LT(AngleOff(Bone(HumanBodyBones::RightUpperArm), {0, 0, -80}), 0.05f);
    EXPECT_EQ(bones->isAnimeID, AnimeID::Idle1);

    // Stands in for another writer of the bone. If the standing pose were put on every step, the
    // arm would be back at 80 degrees about z after the three steps.
    Bone(HumanBodyBones::LeftUpperArm).setLocalEulerAngles({45, 0, 0});
    Steps(3);
    EXPECT_LT(AngleOff(Bone(HumanBodyBones::LeftUpperArm), {45, 0, 0}), 0.05f);

    // Switched off and on again, the next seen step applies the base pose once more.
    bones->setEnabled(false);
    bones->setEnabled(true);
    // Enabling clears the record of the applied pose at once, before any step. That is what makes
    // the script see Idle1 as new again, and one step is enough because the body is already
    // visible.
    EXPECT_EQ(bones->isAnimeID, AnimeID::None);
    Steps(1);
    EXPECT_LT(AngleOff(Bone(HumanBodyBones::LeftUpperArm), {0, 0, 80}), 0.05f);
}

TEST_F(BoneScriptAnimationTest, SittingPosesSetTheirTableAndOnlyTheSecondBowsTheNeck) {
    struct Case {
        AnimeID pose;
        HumanBodyBones bone;
        Vec3 expected;
    };
    const Case cases[] = {
        {AnimeID::Sit1, HumanBodyBones::LeftUpperLeg, {-94.9f, 0, 0}},
        {AnimeID::Sit1, HumanBodyBones::RightLowerArm, {16.47f, -33.656f, -22.617f}},
        {AnimeID::Sit1, HumanBodyBones::Neck, {0, 0, 0}},  // untouched
        {AnimeID::Sit2, HumanBodyBones::Neck, {-23.037f, 0, 0}},
        {AnimeID::Sit2, HumanBodyBones::Spine, {28.628f, 0, 0}},
        {AnimeID::Sit2, HumanBodyBones::RightLowerLeg, {120, 0, 0}},
    };
    // On the first pass both pointers are still null. Later passes remove the previous body and
    // camera and let a step go by before the next rig is built, so each pose starts from untouched
    // bones.
    for (const Case& c : cases) {
        engine::Engine::Get().Destroy(body);
        engine::Engine::Get().Destroy(camera);
        Steps(1);
        // These rigs have no upper chest, so every pose in the table also has to cope with the
        // missing bone.
        MakeBody(false);
        bones->animeID = c.pose;
        Steps(2);
        EXPECT_LT(AngleOff(Bone(c.bone), c.expected), 0.05f)
            << "pose " << static_cast<int>(c.pose) << " bone " << static_cast<int>(c.bone);
        EXPECT_EQ(bones->Chest2_T.get(), nullptr);
    }
}

TEST_F(BoneScriptAnimationTest, PosesThatMoveNoBonesLeaveThePoseAlone) {
    MakeBody();
    bones->animeID = AnimeID::Run1;
    Bone(HumanBodyBones::LeftUpperArm).setLocalEulerAngles({10, 0, 0});
    Steps(3);
    EXPECT_LT(AngleOff(Bone(HumanBodyBones::LeftUpperArm), {10, 0, 0}), 0.05f);
    // Run1 is still recorded as the applied pose although it moves no bone and leaves the swing at
    // zero.
    EXPECT_EQ(bones->isAnimeID, AnimeID::Run1);
    EXPECT_FLOAT_EQ(bones->Kaiten, 0);
}

}  // namespace
