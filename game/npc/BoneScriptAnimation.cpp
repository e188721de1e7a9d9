/*
 * Poses a character by writing local bone angles directly. Awake collects the bones and records
 * their rest angles; FixedUpdate then plays the pose named by animeID while the body is visible.
 * isAnimeID holds the pose of the last visible step, and a difference between the two is how the
 * steps know that a pose has just begun and must start from PoseReset. The walk swings around the
 * rest angles, while the sitting poses are fixed tables of angles.
 */
#include "game/npc/BoneScriptAnimation.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

KV_ENUM(game::BoneScriptAnimation::AnimeID, "None", "Walk1", "Walk2", "Walk3", "Run1", "Run2", "Run3", "Run4", "Run5",
        "Idle1", "Idle2", "Idle3", "Idle4", "Idle5", "Sit1", "Sit2", "Sit3", "Sit4", "Sit5", "Die1", "Die2");

KV_REGISTER_COMPONENT(BoneScriptAnimation);

namespace {

using engine::Ref;
using engine::Transform;
using engine::Vec3;

// A bone that is missing on the rig is left out rather than posed.
void SetAngles(const Ref<Transform>& bone, const Vec3& degrees) {
    if (Transform* t = bone.get()) t->setLocalEulerAngles(degrees);
}

// fmod keeps the sign of its input, so negative results are moved up by a full turn: -20 becomes
// 340 and 725 becomes 5.
float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    return a;
}

// A missing bone gives zero, which does no harm because SetAngles skips that bone as well.
Vec3 RestAngles(const Ref<Transform>& bone) {
    const Transform* t = bone.get();
    if (!t) return Vec3(0);
    const Vec3 e = t->localEulerAngles();
    return Vec3(Wrap360(e.x), Wrap360(e.y), Wrap360(e.z));
}

void Lookup(engine::Animator& animator, Ref<Transform>& bone, int number) {
    // A bone already assigned wins over the animator's. A number outside the human bone range
    // leaves the bone unset.
    if (bone) return;
    if (number < 0 || number >= engine::kHumanBoneCount) return;
    bone = animator.GetBoneTransform(static_cast<engine::HumanBodyBones>(number));
}

}  // namespace

void BoneScriptAnimation::Reflect(engine::Reflector<BoneScriptAnimation>& r) {
    using B = BoneScriptAnimation;
    r.field("animeID", &B::animeID)
        .field("isAnimeID", &B::isAnimeID)
        .field("Initialized", &B::Initialized)
        .field("HeadBone", &B::HeadBone)
        .field("NeckBone", &B::NeckBone)
        .field("ShoulderL", &B::ShoulderL)
        .field("ShoulderR", &B::ShoulderR)
        .field("ArmL", &B::ArmL)
        .field("ArmR", &B::ArmR)
        .field("Arm2L", &B::Arm2L)
        .field("Arm2R", &B::Arm2R)
        .field("HandL", &B::HandL)
        .field("HandR", &B::HandR)
        .field("LegL", &B::LegL)
        .field("LegR", &B::LegR)
        .field("KneeL", &B::KneeL)
        .field("KneeR", &B::KneeR)
        .field("FootL", &B::FootL)
        .field("FootR", &B::FootR)
        .field("Hip", &B::Hip)
        .field("UpperBody", &B::UpperBody)
        .field("Chest", &B::Chest)
        .field("Chest2", &B::Chest2)
        .field("Head_T", &B::Head_T)
        .field("Neck_T", &B::Neck_T)
        .field("Hip_T", &B::Hip_T)
        .field("Chest_T", &B::Chest_T)
        .field("Chest2_T", &B::Chest2_T)
        .field("UpperBody_T", &B::UpperBody_T)
        .field("ShoulderL_T", &B::ShoulderL_T)
        .field("ShoulderR_T", &B::ShoulderR_T)
        .field("ArmL_T", &B::ArmL_T)
        .field("ArmR_T", &B::ArmR_T)
        .field("Arm2L_T", &B::Arm2L_T)
        .field("Arm2R_T", &B::Arm2R_T)
        .field("HandL_T", &B::HandL_T)
        .field("HandR_T", &B::HandR_T)
        .field("LegL_T", &B::LegL_T)
        .field("LegR_T", &B::LegR_T)
        .field("KneeL_T", &B::KneeL_T)
        .field("KneeR_T", &B::KneeR_T)
        .field("FootL_T", &B::FootL_T)
        .field("FootR_T", &B::FootR_T)
        .field("plus", &B::plus)
        .field("KaitenJiku", &B::KaitenJiku)
        .field("RotateV", &B::RotateV)
        .field("Kaiten", &B::Kaiten)
        .field("vl", &B::vl)
        .field("HeadV", &B::HeadV)
        .field("ShoulderL_V", &B::ShoulderL_V)
        .field("ShoulderR_V", &B::ShoulderR_V)
        .field("ArmL_V", &B::ArmL_V)
        .field("ArmR_V", &B::ArmR_V)
        .field("Arm2L_V", &B::Arm2L_V)
        .field("Arm2R_V", &B::Arm2R_V)
        .field("HandL_V", &B::HandL_V)
        .field("HandR_V", &B::HandR_V)
        .field("LegL_V", &B::LegL_V)
        .field("LegR_V", &B::LegR_V)
        .field("KneeL_V", &B::KneeL_V)
        .field("KneeR_V", &B::KneeR_V)
        .field("FootL_V", &B::FootL_V)
        .field("FootR_V", &B::FootR_V)
        .field("m_Renderer", &B::m_Renderer)
        .method("PoseReset", &B::PoseReset);
}

// The order matters: bones must be found before they are counted and before their rest angles are
// read, and the angles must be read before a pose overwrites them.
void BoneScriptAnimation::Awake() {
    if (!m_Renderer) m_Renderer = GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    if (!m_Renderer) engine::LogWarning("BoneScriptAnimation: {} has no body renderer; no pose is shown", name());
    // Without an animator only the bones assigned beforehand are posed.
    if (engine::Animator* animator = GetComponent<engine::Animator>()) FindBones(*animator);
    if (const int missing = MissingBones(); missing > 0)
        engine::LogWarning("BoneScriptAnimation: {} lacks {} of its bones; those are left unposed", name(), missing);
    RecordRestAngles();
}

// Counts up to 19 bones. It only feeds the warning in Awake; posing goes on with the bones that
// exist.
int BoneScriptAnimation::MissingBones() const {
    // The upper chest is optional; every other posed bone is expected on the rig.
    const Ref<Transform>* required[] = {&Head_T, &Neck_T,  &Hip_T,   &Chest_T, &UpperBody_T, &ShoulderL_T, &ShoulderR_T,
                                        &ArmL_T, &ArmR_T,  &Arm2L_T, &Arm2R_T, &HandL_T,     &HandR_T,     &LegL_T,
                                        &LegR_T, &KneeL_T, &KneeR_T, &FootL_T, &FootR_T};
    int missing = 0;
    for (const Ref<Transform>* bone : required)
        if (!*bone) ++missing;
    return missing;
}

void BoneScriptAnimation::FindBones(engine::Animator& animator) {
    Lookup(animator, Head_T, HeadBone);
    Lookup(animator, Neck_T, NeckBone);
    Lookup(animator, Hip_T, Hip);
    Lookup(animator, Chest_T, Chest);
    Lookup(animator, Chest2_T, Chest2);
    Lookup(animator, UpperBody_T, UpperBody);
    Lookup(animator, ShoulderL_T, ShoulderL);
    Lookup(animator, ShoulderR_T, ShoulderR);
    Lookup(animator, ArmL_T, ArmL);
    Lookup(animator, ArmR_T, ArmR);
    Lookup(animator, Arm2L_T, Arm2L);
    Lookup(animator, Arm2R_T, Arm2R);
    Lookup(animator, HandL_T, HandL);
    Lookup(animator, HandR_T, HandR);
    Lookup(animator, LegL_T, LegL);
    Lookup(animator, LegR_T, LegR);
    Lookup(animator, KneeL_T, KneeL);
    Lookup(animator, KneeR_T, KneeR);
    Lookup(animator, FootL_T, FootL);
    Lookup(animator, FootR_T, FootR);
}

// StepWalk takes the x angles of the arms and legs from here as the centre of their swing. Calling
// this after a pose was applied would record that pose as the rest.
void BoneScriptAnimation::RecordRestAngles() {
    HeadV = RestAngles(Head_T);
    ArmL_V = RestAngles(ArmL_T);
    ArmR_V = RestAngles(ArmR_T);
    Arm2L_V = RestAngles(Arm2L_T);
    Arm2R_V = RestAngles(Arm2R_T);
    LegL_V = RestAngles(LegL_T);
    LegR_V = RestAngles(LegR_T);
    KneeL_V = RestAngles(KneeL_T);
    KneeR_V = RestAngles(KneeR_T);
    FootL_V = RestAngles(FootL_T);
    FootR_V = RestAngles(FootR_T);
}

void BoneScriptAnimation::OnEnable() {
    // The first visible step after being switched on applies the base pose again.
    isAnimeID = AnimeID::None;
}

void BoneScriptAnimation::PoseReset() {
    const Vec3 zero(0);
    SetAngles(Head_T, zero);
    SetAngles(Hip_T, zero);
    SetAngles(Chest_T, zero);
    SetAngles(Chest2_T, zero);
    SetAngles(UpperBody_T, zero);
    SetAngles(ShoulderL_T, zero);
    SetAngles(ShoulderR_T, zero);
    // The arms are the exception to the zero angles: they get a roll of opposite sign on each
    // side.
    SetAngles(ArmL_T, Vec3(0, 0, kArmDownRoll));
    SetAngles(ArmR_T, Vec3(0, 0, -kArmDownRoll));
    SetAngles(Arm2L_T, zero);
    SetAngles(Arm2R_T, zero);
    SetAngles(LegL_T, zero);
    SetAngles(LegR_T, zero);
    SetAngles(KneeL_T, zero);
    SetAngles(KneeR_T, zero);
    SetAngles(FootL_T, zero);
    SetAngles(FootR_T, zero);
}

void BoneScriptAnimation::FixedUpdate() {
    const engine::SkinnedMeshRenderer* renderer = m_Renderer.get();
    // Leaves before isAnimeID is updated, so a pose chosen while the body is hidden still counts
    // as new at the first visible step.
    if (!renderer || !renderer->isVisible()) return;
    switch (animeID) {
        case AnimeID::Walk1:
            StepWalk(engine::Time::deltaTime());
            break;
        case AnimeID::Idle1:
            // The idle pose does not move, so it is applied once and then left alone until the
            // pose changes or the component is enabled again.
            if (isAnimeID == AnimeID::Idle1) return;
            StepIdle();
            break;
        case AnimeID::Sit1:
            StepSit(false);
            break;
        case AnimeID::Sit2:
            StepSit(true);
            break;
        // Other poses leave the bones as they are, but isAnimeID still follows, so a later return
        // to walking resets the pose first.
        default:
            break;
    }
    isAnimeID = animeID;
}

// Kaiten is the current swing angle and vl its signed speed; the angle runs back and forth between
// -RotateV and RotateV. Kaiten is not reset when walking begins, so the swing goes on from where
// it last stopped.
void BoneScriptAnimation::StepWalk(float dt) {
    if (isAnimeID != AnimeID::Walk1) PoseReset();
    Kaiten += vl * dt * kSwingRate;
    if (Kaiten > RotateV) {
        // With a limit of 30, a step of 2 from 29 gives 31, which is cut to 30, and the next equal
        // step gives 28. Without the cut, a shorter next step could leave the angle beyond the
        // limit and turn the direction round again, so the swing would stick there.
        Kaiten = RotateV;
        vl = -vl;
    } else if (Kaiten < -RotateV) {
        Kaiten = -RotateV;
        vl = -vl;
    }
    // The left arm moves with the right leg, and the other pair moves the opposite way. Rest
    // angles lie between 0 and 360, but sums may leave that range: 350 plus 20 is 370, the same
    // rotation as 10.
    SetAngles(ArmL_T, Vec3(ArmL_V.x + Kaiten, 0, kArmDownRoll));
    SetAngles(LegR_T, Vec3(LegR_V.x + Kaiten, 0, 0));
    SetAngles(ArmR_T, Vec3(ArmR_V.x - Kaiten, 0, -kArmDownRoll));
    SetAngles(LegL_T, Vec3(LegL_V.x - Kaiten, 0, 0));
}

void BoneScriptAnimation::StepIdle() {
    PoseReset();
}

void BoneScriptAnimation::StepSit(bool second) {
    // Compares with animeID rather than one fixed pose because both sitting poses come through
    // here; changing from one to the other resets as well.
    if (isAnimeID != animeID) PoseReset();
    if (second) {
        ApplySit2();
    } else {
        ApplySit1();
    }
}

// The angles are absolute, so applying them at every step does not add up.
void BoneScriptAnimation::ApplySit1() {
    const Vec3 zero(0);
    SetAngles(Head_T, zero);
    SetAngles(Hip_T, zero);
    SetAngles(Chest_T, zero);
    SetAngles(Chest2_T, zero);
    SetAngles(UpperBody_T, zero);
    SetAngles(ShoulderL_T, Vec3(0, 4.898f, 0));
    SetAngles(ShoulderR_T, Vec3(0, -4.616f, 0));
    SetAngles(ArmL_T, Vec3(-20.354f, 0, 79.991f));
    SetAngles(ArmR_T, Vec3(-19.369f, 0.026f, -80.075f));
    // Mirroring a limb keeps x and flips the signs of y and z, as this pair of lower arms shows
    // exactly. Other pairs differ slightly from side to side.
    SetAngles(Arm2L_T, Vec3(16.47f, 33.656f, 22.617f));
    SetAngles(Arm2R_T, Vec3(16.47f, -33.656f, -22.617f));
    SetAngles(HandL_T, Vec3(73.25f, -10.656f, -37.7f));
    SetAngles(HandR_T, Vec3(67.289f, -17.664f, 9.705f));
    // Bends around x add up down the leg: the left thigh at -94.9 and the knee at 68.81 put the
    // shin at -26.09 from the hip.
    SetAngles(LegL_T, Vec3(-94.9f, 0, 0));
    SetAngles(LegR_T, Vec3(-91.5f, 0, 0));
    SetAngles(KneeL_T, Vec3(68.81f, 0, 0));
    SetAngles(KneeR_T, Vec3(61.429f, 0, 0));
    SetAngles(FootL_T, Vec3(13.926f, 0, 0));
    SetAngles(FootR_T, Vec3(16.192f, 0, 0));
}

// A bent-forward sitting pose whose head stays nearly level: upper body and chest add 28.628 and
// 19.187, neck and head take back 23.037 and 23.521, which leaves 1.257 degrees. Change one of the
// four and the others need adjusting to keep the gaze.
void BoneScriptAnimation::ApplySit2() {
    const Vec3 zero(0);
    SetAngles(Head_T, Vec3(-23.521f, 0, 0));
    SetAngles(Neck_T, Vec3(-23.037f, 0, 0));
    SetAngles(Hip_T, zero);
    SetAngles(Chest_T, Vec3(19.187f, 0, 0));
    SetAngles(Chest2_T, zero);
    SetAngles(UpperBody_T, Vec3(28.628f, 0, 0));
    SetAngles(ShoulderL_T, zero);
    SetAngles(ShoulderR_T, zero);
    SetAngles(ArmL_T, Vec3(-93.6f, 0, 0));
    SetAngles(ArmR_T, Vec3(-87.11f, 0, -80));
    SetAngles(Arm2L_T, Vec3(-0.9f, 146.8f, 18.7f));
    SetAngles(Arm2R_T, Vec3(1.499f, -150.283f, -17.525f));
    SetAngles(HandL_T, Vec3(7.3f, 24.801f, -31.36f));
    // The same angles as the right hand in ApplySit1, but a separate copy; a change there does not
    // reach this pose.
    SetAngles(HandR_T, Vec3(67.289f, -17.664f, 9.705f));
    SetAngles(LegL_T, Vec3(-76.89f, 0, 0));
    SetAngles(LegR_T, Vec3(-83.01f, 0, 0));
    SetAngles(KneeL_T, Vec3(46.883f, 0, 0));
    // The legs differ on purpose of the pose: the right shin ends at -83.01 plus 120, or 36.99,
    // and the left at -76.89 plus 46.883, or -30.007, so they slant opposite ways.
    SetAngles(KneeR_T, Vec3(120, 0, 0));
    SetAngles(FootL_T, zero);
    SetAngles(FootR_T, zero);
}

}  // namespace game
