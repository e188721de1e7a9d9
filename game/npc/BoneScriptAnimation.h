#pragma once
// A cheap stand-in for the animator on a character body: sets the local rotations of the humanoid
// bones by script on every physics step, and only while the body's renderer is seen. It gives a
// walking swing of arms and legs, a standing pose with the arms down and two sitting poses.
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class BoneScriptAnimation : public engine::Component {
    KV_COMPONENT(BoneScriptAnimation, engine::Component)
public:
    // Only Walk1, Idle1, Sit1 and Sit2 move bones.
    enum class AnimeID {
        None = 0,
        Walk1,
        Walk2,
        Walk3,
        Run1,
        Run2,
        Run3,
        Run4,
        Run5,
        Idle1,
        Idle2,
        Idle3,
        Idle4,
        Idle5,
        Sit1,
        Sit2,
        Sit3,
        Sit4,
        Sit5,
        Die1,
        Die2,
    };

    // The walk swing's angle grows by vl times this per second.
    static constexpr float kSwingRate = 130;
    // The upper arms hang at this roll in the base pose (left +, right -).
    static constexpr float kArmDownRoll = 80;

    static void Reflect(engine::Reflector<BoneScriptAnimation>& r);

    AnimeID animeID = AnimeID::Walk1;
    AnimeID isAnimeID = AnimeID::None;
    bool Initialized = false;

    // The humanoid bone numbers each transform is looked up as.
    int HeadBone = static_cast<int>(engine::HumanBodyBones::Head);
    int NeckBone = static_cast<int>(engine::HumanBodyBones::Neck);
    int ShoulderL = static_cast<int>(engine::HumanBodyBones::LeftShoulder);
    int ShoulderR = static_cast<int>(engine::HumanBodyBones::RightShoulder);
    int ArmL = static_cast<int>(engine::HumanBodyBones::LeftUpperArm);
    int ArmR = static_cast<int>(engine::HumanBodyBones::RightUpperArm);
    int Arm2L = static_cast<int>(engine::HumanBodyBones::LeftLowerArm);
    int Arm2R = static_cast<int>(engine::HumanBodyBones::RightLowerArm);
    int HandL = static_cast<int>(engine::HumanBodyBones::LeftHand);
    int HandR = static_cast<int>(engine::HumanBodyBones::RightHand);
    int LegL = static_cast<int>(engine::HumanBodyBones::LeftUpperLeg);
    int LegR = static_cast<int>(engine::HumanBodyBones::RightUpperLeg);
    int KneeL = static_cast<int>(engine::HumanBodyBones::LeftLowerLeg);
    int KneeR = static_cast<int>(engine::HumanBodyBones::RightLowerLeg);
    int FootL = static_cast<int>(engine::HumanBodyBones::LeftFoot);
    int FootR = static_cast<int>(engine::HumanBodyBones::RightFoot);
    int Hip = static_cast<int>(engine::HumanBodyBones::Hips);
    int UpperBody = static_cast<int>(engine::HumanBodyBones::Spine);
    int Chest = static_cast<int>(engine::HumanBodyBones::Chest);
    int Chest2 = static_cast<int>(engine::HumanBodyBones::UpperChest);

    // The bones posed: authored, or looked up by their numbers when created.
    engine::Ref<engine::Transform> Head_T, Neck_T, Hip_T, Chest_T, Chest2_T, UpperBody_T;
    engine::Ref<engine::Transform> ShoulderL_T, ShoulderR_T, ArmL_T, ArmR_T, Arm2L_T, Arm2R_T, HandL_T, HandR_T;
    engine::Ref<engine::Transform> LegL_T, LegR_T, KneeL_T, KneeR_T, FootL_T, FootR_T;

    bool plus = false;
    int KaitenJiku = 0;
    float RotateV = 26;  // swing amplitude (degrees)
    float Kaiten = 0;    // current swing angle (degrees)
    float vl = 0.7f;     // swing speed and direction

    // Rest angles (degrees, each in 0..360) recorded when created; shoulders and hands stay zero.
    engine::Vec3 HeadV{0}, ShoulderL_V{0}, ShoulderR_V{0}, ArmL_V{0}, ArmR_V{0}, Arm2L_V{0}, Arm2R_V{0};
    engine::Vec3 HandL_V{0}, HandR_V{0}, LegL_V{0}, LegR_V{0}, KneeL_V{0}, KneeR_V{0}, FootL_V{0}, FootR_V{0};

    engine::Ref<engine::SkinnedMeshRenderer> m_Renderer;

    // The base pose: trunk and shoulders straight, upper arms down, limbs straight (neck and hands kept).
    void PoseReset();

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void FindBones(engine::Animator& animator);
    void RecordRestAngles();
    int MissingBones() const;
    void StepWalk(float dt);
    void StepIdle();
    void StepSit(bool second);
    void ApplySit1();
    void ApplySit2();
};

}  // namespace game
