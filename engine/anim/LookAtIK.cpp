/*
 * Turns the spine bones, then the head, then the eyes part of the way toward a target. Solve binds
 * the chain when needed, puts the bones back to their rest poses, applies the weighted turns and
 * records the rotations it left. The next Solve compares against that record to tell its own
 * result from a pose written by someone else, which then becomes the new rest pose. Disabling the
 * component undoes the turns.
 */
#include "engine/anim/LookAtIK.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

KV_REGISTER_COMPONENT(LookAtIK);

void LookAtIK::Reflect(Reflector<LookAtIK>& r) {
    r.field("target", &LookAtIK::target)
        .field("weight", &LookAtIK::weight)
        .field("bodyWeight", &LookAtIK::bodyWeight)
        .field("headWeight", &LookAtIK::headWeight)
        .field("eyesWeight", &LookAtIK::eyesWeight)
        .field("clampWeight", &LookAtIK::clampWeight)
        .field("clampWeightHead", &LookAtIK::clampWeightHead)
        .field("clampWeightEyes", &LookAtIK::clampWeightEyes)
        .field("head", &LookAtIK::head)
        .field("eyes", &LookAtIK::eyes)
        .field("spine", &LookAtIK::spine)
        .method("SetLookAtWeight", &LookAtIK::SetLookAtWeight);
}

void LookAtIK::OnEnable() {
    if (AnimSystem* system = Engine::Get().system<AnimSystem>()) system->Add(*this);
}

void LookAtIK::OnDisable() {
    restorePoses();
    if (AnimSystem* system = Engine::Get().system<AnimSystem>()) system->Remove(*this);
}

void LookAtIK::bindBones() {
    bound_ = true;
    Animator* animator = GetComponent<Animator>();
    // Bones found here are stored in the public fields, so a later rebind keeps them and does not
    // ask the Animator again.
    if (!head && animator) head = Ref<Transform>(animator->GetBoneTransform(HumanBodyBones::Head));
    if (eyes.empty() && animator) {
        for (HumanBodyBones b : {HumanBodyBones::LeftEye, HumanBodyBones::RightEye})
            if (Transform* eye = animator->GetBoneTransform(b)) eyes.emplace_back(eye);
    }
    spinePoses_.clear();
    for (const auto& s : spine) spinePoses_.push_back(makePose(s));
    headPose_ = makePose(head);
    eyePoses_.clear();
    for (const auto& e : eyes) eyePoses_.push_back(makePose(e));
}

LookAtIK::BonePose LookAtIK::makePose(const Ref<Transform>& bone) const {
    BonePose pose{bone};
    // Undoing the bone's world rotation expresses the character's forward in bone space, so
    // rotation times lookAxis gives the facing direction again however the bone later turns.
    if (Transform* b = bone.get()) pose.lookAxis = glm::inverse(b->rotation()) * transform().forward();
    return pose;
}

void LookAtIK::takePose(BonePose& pose) {
    Transform* bone = pose.bone.get();
    if (!bone) return;
    Quat now = bone->localRotation();
    // Someone else posed the bone since our last solve: that is the pose to turn from now.
    if (!pose.known || now != pose.written) pose.rest = now;
    pose.known = true;
    // Each solve restarts from rest, or turns would pile up on an unanimated bone: at amount 0.5
    // and a target 40 degrees off, the first frame turns 20 and the next would add 10 more.
    bone->setLocalRotation(pose.rest);
}

void LookAtIK::restorePoses() {
    auto restore = [](BonePose& pose) {
        Transform* bone = pose.bone.get();
        // A bone that no longer holds the solver's result was posed by someone else, and that pose
        // is left alone.
        if (bone && pose.known && bone->localRotation() == pose.written) bone->setLocalRotation(pose.rest);
        pose.known = false;
    };
    for (auto& p : spinePoses_) restore(p);
    restore(headPose_);
    for (auto& p : eyePoses_) restore(p);
}

float LookAtIK::ClampedAngle(float angle, float clamp) {
    // Full clamping allows no turn at all; none allows a turn of up to half a circle.
    float limit = (1.0f - std::clamp(clamp, 0.0f, 1.0f)) * 180.0f;
    return std::min(angle, limit);
}

void LookAtIK::TurnToward(Transform& bone, const Vec3& lookAxis, const Vec3& goal, float amount, float clamp) {
    if (amount <= 0) return;
    Vec3 toGoal = goal - bone.position();
    // Normalizing a near-zero vector would give NaN, so a goal at the bone's own position causes
    // no turn.
    if (glm::dot(toGoal, toGoal) < 1e-10f) return;
    Vec3 forward = glm::normalize(bone.rotation() * lookAxis);
    Vec3 dir = glm::normalize(toGoal);
    float angle = math::Angle(forward, dir);
    if (angle < 1e-4f) return;
    Vec3 axis = glm::cross(forward, dir);
    if (glm::dot(axis, axis) < 1e-12f) {
        // Straight behind: turn about the vertical (or sideways when looking straight up or down).
        bool vertical = std::fabs(glm::dot(forward, math::Up())) > 0.999f;
        axis = vertical ? math::Right() : math::Up();
    }
    // The clamp applies before the amount: 120 degrees off with clamp 0.5 is limited to 90, and
    // amount 0.5 then turns 45.
    float turn = ClampedAngle(angle, clamp) * std::min(amount, 1.0f);
    // The axis is in world space, so the turn multiplies from the left.
    bone.setRotation(math::AngleAxis(turn, glm::normalize(axis)) * bone.rotation());
}

bool LookAtIK::chainChanged() const {
    return headPose_.bone != head || eyePoses_.size() != eyes.size() || spinePoses_.size() != spine.size();
}

void LookAtIK::Solve() {
    if (!bound_ || chainChanged()) {
        // Restoring comes first because binding measures look axes from the current rotations,
        // which must not include the solver's own turn.
        restorePoses();
        bindBones();
    }
    for (auto& p : spinePoses_) takePose(p);
    takePose(headPose_);
    for (auto& p : eyePoses_) takePose(p);
    Transform* goal = target.get();
    float master = std::clamp(weight, 0.0f, 1.0f);
    if (goal && master > 0) {
        Vec3 at = goal->position();
        // The body weight is split evenly: 0.5 over two bones gives each 0.25 of the angle it
        // still has to the target.
        float share = spinePoses_.empty() ? 0.0f : bodyWeight * master / static_cast<float>(spinePoses_.size());
        for (auto& p : spinePoses_)
            if (Transform* b = p.bone.get()) TurnToward(*b, p.lookAxis, at, share, clampWeight);
        if (Transform* h = headPose_.bone.get())
            TurnToward(*h, headPose_.lookAxis, at, headWeight * master, clampWeightHead);
        for (auto& p : eyePoses_)
            if (Transform* e = p.bone.get()) TurnToward(*e, p.lookAxis, at, eyesWeight * master, clampWeightEyes);
    }
    auto remember = [](BonePose& pose) {
        // Read back after all turns, and also when nothing was turned, so the exact comparison in
        // takePose sees the value the bone really reports.
        if (Transform* b = pose.bone.get()) pose.written = b->localRotation();
    };
    for (auto& p : spinePoses_) remember(p);
    remember(headPose_);
    for (auto& p : eyePoses_) remember(p);
}

}  // namespace engine
