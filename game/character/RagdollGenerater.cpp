/*
 * Turns an animated character into a limp physics body and back. RagdollSet pairs the character's
 * limb bones with those of a template; RagdollON copies the template's colliders, bodies and
 * joints onto them and hands control from the animator to physics. RagdollOFF removes the built
 * parts, restores the saved limb pose and stands the character up where the hips lay. The part
 * lists hold what was added here, so a leg's own capsule and body outlive the removal. Other
 * methods push or repair the body, set fixed poses, and hide dead bodies far from the player's
 * area.
 */
#include "game/character/RagdollGenerater.h"

#include <cmath>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/Abilities/DamageVisualization.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"

namespace game {

KV_REGISTER_COMPONENT(RagdollGenerater);

namespace {

using engine::Vec3;
using Limb = RagdollGenerater::Limb;

// The limb each joint hangs from (the hips hang from nothing).
constexpr int kJointParent[RagdollGenerater::kLimbCount] = {
    RagdollGenerater::kLimbUpperBody, RagdollGenerater::kLimbHips, -1,
    RagdollGenerater::kLimbUpperBody, RagdollGenerater::kLimbArmL, RagdollGenerater::kLimbUpperBody,
    RagdollGenerater::kLimbArmR,      RagdollGenerater::kLimbHips, RagdollGenerater::kLimbLegL,
    RagdollGenerater::kLimbHips,      RagdollGenerater::kLimbLegR};

// LegL, KneeL, LegR and KneeR take the last places in the limb order, so one comparison finds
// them. A limb added after them would be treated as a leg too.
bool IsLeg(int limb) {
    return limb >= RagdollGenerater::kLimbLegL;
}

template <typename T>
void DestroyAll(std::vector<engine::Ref<T>>& parts) {
    engine::Engine& e = engine::Engine::Get();
    for (auto& ref : parts) {
        if (T* part = ref.get()) {
            // Disabled first, so the part stops acting whenever the engine gets round to removing
            // it.
            part->setEnabled(false);
            e.Destroy(part);
        }
    }
    // With the list emptied, a second removal finds nothing to do, and the next build starts from
    // a clean list.
    parts.clear();
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void RagdollGenerater::Reflect(engine::Reflector<RagdollGenerater>& r) {
    using S = RagdollGenerater;
    r.field("RagdollCopy", &S::RagdollCopy)
        .field("HeadBone", &S::HeadBone)
        .field("NeckBone", &S::NeckBone)
        .field("ShoulderL", &S::ShoulderL)
        .field("ShoulderR", &S::ShoulderR)
        .field("ArmL", &S::ArmL)
        .field("ArmR", &S::ArmR)
        .field("Arm2L", &S::Arm2L)
        .field("Arm2R", &S::Arm2R)
        .field("LegL", &S::LegL)
        .field("LegR", &S::LegR)
        .field("KneeL", &S::KneeL)
        .field("KneeR", &S::KneeR)
        .field("FootL", &S::FootL)
        .field("FootR", &S::FootR)
        .field("HandL", &S::HandL)
        .field("HandR", &S::HandR)
        .field("Hip", &S::Hip)
        .field("UpperBody", &S::UpperBody)
        .field("Chest", &S::Chest)
        .field("Chest2", &S::Chest2)
        .field("RagDollONTest", &S::RagDollONTest)
        .field("RagdollCount", &S::RagdollCount)
        .field("isRagDoll", &S::isRagDoll)
        .field("isRagDollDestroy", &S::isRagDollDestroy)
        .field("PosRoot", &S::PosRoot)
        .field("Initialized", &S::Initialized)
        .field("m_Rigidbodies", &S::m_Rigidbodies)
        .field("m_CharacterJoints", &S::m_CharacterJoints)
        .field("m_Colliders", &S::m_Colliders)
        .method("RagdollON", &S::RagdollON)
        .method("RagdollOFF", &S::RagdollOFF)
        .method("RagdollOFFInvoke", &S::RagdollOFFInvoke)
        .method("RagdollFreeze", &S::RagdollFreeze)
        .method("ResetVelocity", &S::ResetVelocity)
        .method("ResetRootPosition", &S::ResetRootPosition)
        .method("ResetTransform", &S::ResetTransform)
        .method("ZeroHipTransform", &S::ZeroHipTransform)
        .method("HeadRB_ONOFF", &S::HeadRB_ONOFF)
        .method("FistColOFF", &S::FistColOFF)
        .method("UpdateOffScreenON", &S::UpdateOffScreenON)
        .method("PoseArmDown", &S::PoseArmDown)
        .method("PoseReset", &S::PoseReset)
        .method("PoseShoulderDown", &S::PoseShoulderDown)
        .method("PoseDrive", &S::PoseDrive)
        .method("IsNAN_and_IsInfinityReset", &S::IsNAN_and_IsInfinityReset)
        .method("RagdollCopyObjDissapear", &S::RagdollCopyObjDissapear)
        .method("RagdollPause", &S::RagdollPause);
}

void RagdollGenerater::Awake() {
    // The template may still be absent here: the character's own bones are looked up all the same,
    // and a later RagdollSet call can supply the template's.
    RagdollSet(RagdollCopy.get());
    PoseArmDown();
    Initialized = true;
}

engine::Animator* RagdollGenerater::CharacterAnimator() const {
    return gameObject().GetComponentInChildren<engine::Animator>(true);
}

engine::Transform* RagdollGenerater::Bone(int humanBone) const {
    engine::Animator* animator = CharacterAnimator();
    // Bone numbers are plain authored integers, so one outside the human bone range gives null
    // here, and callers skip the bone.
    if (!animator || humanBone < 0 || humanBone >= engine::kHumanBoneCount) return nullptr;
    return animator->GetBoneTransform(static_cast<engine::HumanBodyBones>(humanBone));
}

int RagdollGenerater::LimbBoneNumber(Limb limb) const {
    // The order of this table must follow Limb, as kJointParent does. A swapped pair would put one
    // limb's parts on another's bone.
    const int numbers[kLimbCount] = {HeadBone, UpperBody, Hip, ArmL, Arm2L, ArmR, Arm2R, LegL, KneeL, LegR, KneeR};
    return numbers[limb];
}

bool RagdollGenerater::RagdollSet(engine::GameObject* ragdollTemplate) {
    if (ragdollTemplate) RagdollCopy = ragdollTemplate;
    engine::Animator* model =
        ragdollTemplate ? ragdollTemplate->GetComponentInChildren<engine::Animator>(true) : nullptr;
    for (int i = 0; i < kLimbCount; ++i) {
        const int number = LimbBoneNumber(static_cast<Limb>(i));
        // Only empty slots are filled, so repeated calls are cheap and keep the bones already
        // found. A first call without a template fills limbs_, and a second one with a template
        // adds templateLimbs_.
        if (!limbs_[i]) limbs_[i] = Bone(number);
        if (!templateLimbs_[i] && model && number >= 0 && number < engine::kHumanBoneCount)
            templateLimbs_[i] = model->GetBoneTransform(static_cast<engine::HumanBodyBones>(number));
    }
    // The hips' world position at this call; ResetRootPosition puts them back there.
    if (engine::Transform* hips = limbs_[kLimbHips].get()) PosRoot = hips->position();
    if (!ragdollTemplate) {
        engine::LogInfo("RagdollCopy==null {}", gameObject().name());
        return false;
    }
    return true;
}

bool RagdollGenerater::Alive() const {
    const auto* health = GetComponent<PlayerRig::Health>();
    // A character without a Health component counts as alive, so it can get up again and is not
    // culled as a corpse.
    return !health || health->m_CurrentHealth > 0;
}

// ---- Building ----

bool RagdollGenerater::BuildColliders(int limb, engine::Transform& bone, engine::Transform& model, std::string& why) {
    engine::GameObject& go = bone.gameObject();
    const engine::GameObject& from = model.gameObject();
    if (limb == kLimbHead) {
        const auto* sphere = from.GetComponent<engine::SphereCollider>();
        // A sphere already on the head is kept and not listed, so RemoveParts will not take it
        // away.
        if (sphere && !go.GetComponent<engine::SphereCollider>()) {
            auto* c = go.AddComponent<engine::SphereCollider>();
            c->center = sphere->center;
            c->radius = sphere->radius;
            c->material = sphere->material;
            m_Colliders.emplace_back(c);
        }
        return true;
    }
    if (limb == kLimbUpperBody || limb == kLimbHips) {
        const auto* box = from.GetComponent<engine::BoxCollider>();
        // The upper body may do without a box, but the hips may not: the false returned for them
        // makes RagdollON undo the whole build.
        if (!box) {
            if (limb == kLimbHips) why = "the template's hips have no box collider";
            return limb != kLimbHips;
        }
        auto* c = go.AddComponent<engine::BoxCollider>();
        c->center = box->center;
        c->size = box->size;
        c->material = box->material;
        m_Colliders.emplace_back(c);
        // Only a dead body's hips change layer. Someone who is merely knocked down keeps the old
        // one, and RagdollOFF therefore has no layer to restore.
        if (limb == kLimbHips && !Alive()) go.setLayer(engine::Layers::NameToLayer("Ragdoll"));
        return true;
    }
    if (IsLeg(limb)) {
        // A leg that has its own capsule uses that one instead of a copy. It stays out of
        // m_Colliders, so it is still there after the ragdoll is removed.
        if (auto* own = go.GetComponent<engine::CapsuleCollider>()) {
            own->setEnabled(true);
            return true;
        }
    }
    const auto* capsule = from.GetComponent<engine::CapsuleCollider>();
    // A template limb without a capsule is no error; the limb still gets a body and, if the
    // template has one, a joint.
    if (!capsule) return true;
    auto* c = go.AddComponent<engine::CapsuleCollider>();
    c->center = capsule->center;
    c->direction = capsule->direction;
    c->radius = capsule->radius;
    c->height = capsule->height;
    c->material = capsule->material;
    m_Colliders.emplace_back(c);
    return true;
}

void RagdollGenerater::BuildBody(int limb, engine::Transform& bone, engine::Transform& model) {
    engine::GameObject& go = bone.gameObject();
    if (IsLeg(limb)) {
        // A leg's own body is released right here, because the loop in RagdollON frees only the
        // bodies in m_Rigidbodies and this one is not listed.
        if (auto* own = go.GetComponent<engine::Rigidbody>()) {
            own->isKinematic = false;
            own->useGravity = true;
            own->constraints = engine::RigidbodyConstraints::None;
            return;
        }
    }
    const auto* from = model.gameObject().GetComponent<engine::Rigidbody>();
    auto* rb = go.AddComponent<engine::Rigidbody>();
    // New bodies stay kinematic while the rest is built, so no limb moves before its joint exists.
    // RagdollON releases them.
    rb->isKinematic = true;
    // Without a template body the limb gets mass 1, no drag and an angular drag of 0.05.
    rb->mass = from ? from->mass : 1;
    rb->drag = from ? from->drag : 0;
    rb->angularDrag = from ? from->angularDrag : 0.05f;
    rb->constraints = engine::RigidbodyConstraints::None;
    m_Rigidbodies.emplace_back(rb);
}

void RagdollGenerater::BuildJoint(int limb, engine::Transform& bone, engine::Transform& model) {
    const auto* from = model.gameObject().GetComponent<engine::CharacterJoint>();
    // Without a joint on the template's limb none is made, and the limb's body is then not tied to
    // its parent.
    if (!from) return;
    auto* joint = bone.gameObject().AddComponent<engine::CharacterJoint>();
    joint->anchor = from->anchor;
    joint->axis = from->axis;
    joint->swingAxis = from->swingAxis;
    joint->lowTwistLimit = from->lowTwistLimit;
    joint->highTwistLimit = from->highTwistLimit;
    joint->swing1Limit = from->swing1Limit;
    joint->swing2Limit = from->swing2Limit;
    // The head and both upper arms hang from the upper body, and that from the hips. The hips have
    // -1, so a joint copied for them is left without a connected body.
    const int parent = kJointParent[limb];
    if (parent >= 0)
        if (engine::Transform* p = limbs_[parent].get())
            joint->connectedBody = p->gameObject().GetComponent<engine::Rigidbody>();
    m_CharacterJoints.emplace_back(joint);
}

bool RagdollGenerater::BuildParts(std::string& why) {
    if (!RagdollCopy) {
        why = "no template";
        return false;
    }
    // All bones are checked before anything is added, so a missing one is reported while the
    // character is still untouched.
    for (int i = 0; i < kLimbCount; ++i) {
        if (!limbs_[i] || !templateLimbs_[i]) {
            why = "the bone of limb " + std::to_string(i) + " is missing";
            return false;
        }
    }
    for (int i = 0; i < kLimbCount; ++i) {
        engine::Transform& bone = *limbs_[i];
        // The local pose is saved before physics can move the bone; RagdollOFF writes it back.
        savedPose_[i] = {bone.localPosition(), bone.localRotation()};
        if (!BuildColliders(i, bone, *templateLimbs_[i], why)) return false;
    }
    // Bodies and joints need separate passes, since a joint looks up its parent's body. The head
    // comes before the upper body in the limb order, so in a single pass its joint would find no
    // body to connect to.
    for (int i = 0; i < kLimbCount; ++i) BuildBody(i, *limbs_[i], *templateLimbs_[i]);
    for (int i = 0; i < kLimbCount; ++i) BuildJoint(i, *limbs_[i], *templateLimbs_[i]);
    return true;
}

// Nothing poses the bones but the animator, which a limp body no longer runs: a body left standing on
// straight legs would balance there. The chest starts forward, the hips back, and it folds.
void RagdollGenerater::Slump() {
    // Must follow the release of the bodies in RagdollON, since a kinematic body does not respond
    // to forces. VelocityChange ignores mass, so chest and hips get the same speed in opposite
    // directions, however heavy they are.
    const Vec3 forward = transform().forward();
    engine::Transform* chest = limbs_[kLimbUpperBody].get();
    engine::Transform* hips = limbs_[kLimbHips].get();
    if (auto* rb = chest ? chest->gameObject().GetComponent<engine::Rigidbody>() : nullptr)
        rb->AddForce(forward * kSlumpSpeed, engine::ForceMode::VelocityChange);
    if (auto* rb = hips ? hips->gameObject().GetComponent<engine::Rigidbody>() : nullptr)
        rb->AddForce(-forward * kSlumpSpeed, engine::ForceMode::VelocityChange);
}

void RagdollGenerater::RemoveParts() {
    // Joints go first because they refer to the bodies, which go last.
    DestroyAll(m_CharacterJoints);
    DestroyAll(m_Colliders);
    DestroyAll(m_Rigidbodies);
}

// Returns true only when this call built a new ragdoll. A refused or failed call changes neither
// isRagDoll nor a running timer.
bool RagdollGenerater::RagdollON(float offTimer) {
    const std::string& name = gameObject().name();
    engine::LogInfo("RagdollON {}", name);
    engine::Animator* animator = CharacterAnimator();
    const engine::Transform* upper = limbs_[kLimbUpperBody].get();
    // The box on the upper body counts as a sign of an existing ragdoll even when the flag is not
    // set; building over it would double the parts. The animator is still switched off, so it
    // cannot work against the limp body.
    if (isRagDoll || (upper && upper->gameObject().GetComponent<engine::BoxCollider>())) {
        engine::LogInfo("RagDoll すでにあるのでやらない isRagDoll {}", isRagDoll);
        if (animator && animator->enabled()) animator->setEnabled(false);
        return false;
    }
    std::string why;
    if (!BuildParts(why)) {
        // A half-built ragdoll would leave the body marked limp and deaf to damage: undo it all.
        RemoveParts();
        engine::LogError("RagdollON {}: the ragdoll {} cannot be built: {}", name,
                         RagdollCopy ? RagdollCopy->name() : std::string("(none)"), why);
        return false;
    }
    isRagDoll = true;
    isRagDollDestroy = false;
    // Committed at once, so that the hit's and the death's forces reach the limbs this very step.
    for (auto& ref : m_Rigidbodies) {
        if (engine::Rigidbody* rb = ref.get()) {
            // With the joints in place the limbs may now move. The inertia is reset because the
            // colliders were added after the template's values were set up.
            rb->isKinematic = false;
            rb->ResetInertiaTensor();
        }
    }
    Slump();
    if (animator) animator->setEnabled(false);
    MeshesOffScreen(true);
    // Has to come after the release loop, which would otherwise make a right lower leg body built
    // here movable again.
    FistColOFF();
    // A timer left from an earlier fall would end this one too soon. With an offTimer of 0 or less
    // no new one is set, and the body stays limp until RagdollOFF is called.
    CancelInvoke(&RagdollGenerater::RagdollOFFInvoke);
    if (offTimer > 0) Invoke(&RagdollGenerater::RagdollOFFInvoke, offTimer);
    engine::LogInfo("RagdollRun {} OFFTimer={}", name, offTimer);
    SwitchCharacter(true);
    return true;
}

// The character's own capsule, body, controller and behaviour while limp (true) or after.
void RagdollGenerater::SwitchCharacter(bool limp) {
    engine::GameObject& go = gameObject();
    auto* controller = go.GetComponent<PlayerRig::RigidbodyCharacterController>();
    if (controller)
        if (engine::CapsuleCollider* capsule = controller->m_CapsuleCollider.get()) capsule->setEnabled(!limp);
    // FreezeAll holds the root where it stood while the limbs fall away from it. FreezeRotation
    // afterwards lets it move but not tip over.
    if (auto* rb = go.GetComponent<engine::Rigidbody>())
        rb->constraints = limp ? engine::RigidbodyConstraints::FreezeAll : engine::RigidbodyConstraints::FreezeRotation;
    if (auto* ik = go.GetComponent("CharacterIK")) ik->setEnabled(!limp);
    // The player's controller stays enabled while limp; only other characters lose their
    // controller and behaviour.
    if (go.CompareTag("Player")) return;
    if (controller) controller->setEnabled(!limp);
    if (auto* ai = go.GetComponent<CharacterAI>()) ai->setEnabled(!limp);
}

void RagdollGenerater::RagdollOFF() {
    // A dead character stays limp, also when a timer set before its death runs out.
    if (!Alive() || !isRagDoll) return;
    CancelInvoke(&RagdollGenerater::RagdollOFFInvoke);
    engine::Transform* hips = limbs_[kLimbHips].get();
    // Read before the saved pose is written back, since that moves the hips back to their place
    // relative to the root and the resting point would be lost.
    const Vec3 hipAt = hips ? hips->position() : transform().position();
    RemoveParts();
    MeshesOffScreen(false);
    MeleeBack();
    // Restored once the ragdoll's parts are removed and before the animator starts, so it takes
    // over from the pose held before the fall.
    for (int i = 0; i < kLimbCount; ++i) {
        if (engine::Transform* bone = limbs_[i].get()) {
            bone->setLocalPosition(savedPose_[i].position);
            bone->setLocalRotation(savedPose_[i].rotation);
        }
    }
    if (engine::Animator* animator = CharacterAnimator()) animator->setEnabled(true);
    engine::GameObject& go = gameObject();
    if (auto* ik = go.GetComponent("CharacterIK")) ik->setEnabled(true);
    if (auto* rb = go.GetComponent<engine::Rigidbody>()) {
        // Clears motion left on the root body, so the character does not slide off when its
        // constraints are loosened.
        rb->setVelocity(Vec3(0));
        rb->setAngularVelocity(Vec3(0));
        rb->ResetInertiaTensor();
    }
    const bool player = go.CompareTag("Player");
    auto* controller = go.GetComponent<PlayerRig::RigidbodyCharacterController>();
    isRagDoll = false;
    isRagDollDestroy = false;
    // Up where the hips came to rest, facing the same way, on the ground the body lay on.
    const float yaw = engine::math::EulerAngles(transform().rotation()).y;
    // Hips at (4, 0.3, 7) with the root at height 0 give (4, 0, 7): the hips supply the place, the
    // root the height.
    const Vec3 at(hipAt.x, transform().position().y, hipAt.z);
    transform().SetPositionAndRotation(at, engine::math::Euler(Vec3(0, yaw, 0)));
    if (controller) {
        controller->SetPosition(at);
        controller->setEnabled(true);
    }
    // Comes after the move, so the capsule is switched on at the new place and not where the
    // character fell.
    SwitchCharacter(false);
    engine::LogInfo("RagdollOFF {}", go.name());
    // Needs the controller enabled above. The player gets no get-up animation from here.
    if (!player && controller) controller->TryStartGenericAnime(kGetUpState, kGetUpState, false, false, true);
    RagdollCount = 0;
    // A damage reaction still running from the hit is ended, since the character is on its feet
    // again.
    if (auto* reaction = go.GetComponent<PlayerRig::Abilities::DamageVisualization>(); reaction && reaction->m_Active)
        reaction->StopAbility(true);
}

void RagdollGenerater::RagdollFreeze() {
    // isRagDoll is not cleared, so a limp character still counts as limp: RagdollON refuses to
    // build again, while RagdollOFF can still stand a living one up.
    RemoveParts();
    isRagDollDestroy = true;
}

// ---- Forces and repairs ----

void RagdollGenerater::AddExplosionForceRigidbodies(float force, const Vec3& position, float radius) {
    engine::LogInfo("AddExplosionForceRigidbodies {} m_Rigidbodies.Count={}", gameObject().name(),
                    m_Rigidbodies.size());
    for (auto& ref : m_Rigidbodies)
        if (engine::Rigidbody* rb = ref.get()) rb->AddExplosionForce(force, position, radius);
    // With no ragdoll built the list is empty and this is the only push. While limp, the root is
    // frozen and the limbs take the blast.
    if (auto* own = GetComponent<engine::Rigidbody>()) own->AddExplosionForce(force, position, radius);
}

void RagdollGenerater::AddForceRigidbodies(const Vec3& force, const Vec3& position) {
    // Each listed body gets the full force, not a share: a force of 10 on 10 bodies adds up to
    // 100. Unlike the explosion, the root body is left out.
    for (auto& ref : m_Rigidbodies)
        if (engine::Rigidbody* rb = ref.get()) rb->AddForceAtPosition(force, position);
}

void RagdollGenerater::ResetVelocity() {
    for (auto& ref : m_Rigidbodies) {
        if (engine::Rigidbody* rb = ref.get()) {
            rb->setVelocity(Vec3(0));
            rb->setAngularVelocity(Vec3(0));
            // Only the bodies listed here are stopped; a leg's own body keeps its velocity.
            rb->ResetInertiaTensor();
        }
    }
}

void RagdollGenerater::ResetRootPosition() {
    if (engine::Transform* hips = limbs_[kLimbHips].get()) hips->setPosition(PosRoot);
}

void RagdollGenerater::ResetTransform() {
    // Moving the root carries the hips along with it, so their local offset remains;
    // ZeroHipTransform is the call that clears it.
    if (engine::Transform* hips = limbs_[kLimbHips].get()) transform().setPosition(hips->position());
}

void RagdollGenerater::ZeroHipTransform() {
    if (engine::Transform* hips = limbs_[kLimbHips].get()) hips->setLocalPosition(Vec3(0));
}

void RagdollGenerater::HeadRB_ONOFF(bool kinematic) {
    engine::Transform* head = limbs_[kLimbHead].get();
    // True pins the head in place and false lets it fall again. Without a body on the head the
    // call does nothing.
    if (auto* rb = head ? head->gameObject().GetComponent<engine::Rigidbody>() : nullptr) rb->isKinematic = kinematic;
}

void RagdollGenerater::FistColOFF() {
    const auto* status = GetComponent<CharacterStatus>();
    engine::GameObject* weapon = status ? status->m_MeleeWeapon.get() : nullptr;
    // Only a character with a melee weapon goes further; for others the right lower leg falls
    // freely with the rest.
    if (!weapon) return;
    if (auto* c = weapon->GetComponent<engine::Collider>()) c->setEnabled(false);
    engine::Transform* knee = limbs_[kLimbKneeR].get();
    if (auto* rb = knee ? knee->gameObject().GetComponent<engine::Rigidbody>() : nullptr) {
        rb->isKinematic = true;
        rb->useGravity = false;
        rb->constraints = engine::RigidbodyConstraints::FreezeAll;
    }
}

// Up again with a melee weapon: the weapon hits again, and the right lower leg's own capsule rests
// while its body waits, frozen, as the kick body.
void RagdollGenerater::MeleeBack() {
    const auto* status = GetComponent<CharacterStatus>();
    engine::GameObject* weapon = status ? status->m_MeleeWeapon.get() : nullptr;
    if (!weapon) return;
    if (auto* c = weapon->GetComponent<engine::Collider>()) c->setEnabled(true);
    engine::Transform* knee = limbs_[kLimbKneeR].get();
    if (!knee) return;
    if (auto* capsule = knee->gameObject().GetComponent<engine::CapsuleCollider>()) capsule->setEnabled(false);
    if (auto* rb = knee->gameObject().GetComponent<engine::Rigidbody>()) {
        rb->isKinematic = true;
        rb->useGravity = false;
        rb->constraints = engine::RigidbodyConstraints::FreezeAll;
    }
}

void RagdollGenerater::MeshesOffScreen(bool on) {
    const auto* status = GetComponent<CharacterStatus>();
    if (!status) return;
    // Limp limbs can leave the area the mesh is expected to cover, so the meshes keep updating off
    // screen until the character is up again.
    if (auto* body = status->m_SkinnedMeshBody.get()) body->updateWhenOffscreen = on;
    if (auto* skirt = status->m_SkinnedMeshSkirt.get()) skirt->updateWhenOffscreen = on;
}

void RagdollGenerater::IsNAN_and_IsInfinityReset() {
    for (int number : {HandL, HandR, LegL, LegR, KneeL, KneeR, FootL, FootR}) {
        engine::Transform* bone = Bone(number);
        // One bad component discards the whole position: (NaN, 1, 2) becomes (0, 0, 0), the
        // parent's origin. Left alone, it would spread to every bone below. Rotations are not
        // checked.
        if (bone && !Finite(bone->localPosition())) bone->setLocalPosition(Vec3(0));
    }
}

void RagdollGenerater::RagdollCopyObjDissapear() {
    if (engine::GameObject* model = RagdollCopy.get()) model->SetActive(false);
}

// ---- Poses ----

void RagdollGenerater::SetRotations(const std::vector<std::pair<int, Vec3>>& poses) {
    // Angles are in degrees and replace the bone's local rotation instead of adding to it, so
    // applying a pose twice changes nothing. Bones the model lacks are skipped.
    for (const auto& [number, degrees] : poses)
        if (engine::Transform* bone = Bone(number)) bone->setLocalRotation(engine::math::Euler(degrees));
}

void RagdollGenerater::PoseArmDown() {
    // The two arms mirror each other, hence the opposite signs.
    SetRotations({{ArmL, {0, 0, 80}}, {ArmR, {0, 0, -80}}});
}

void RagdollGenerater::PoseReset() {
    // ArmL and ArmR are left out because PoseArmDown sets them below; the others get the identity
    // rotation.
    for (int number : {HeadBone, NeckBone, ShoulderL, ShoulderR, Arm2L, Arm2R, LegL, LegR, KneeL, KneeR, FootL, FootR,
                       HandL, HandR, Hip, UpperBody, Chest, Chest2})
        if (engine::Transform* bone = Bone(number)) bone->setLocalRotation(engine::Quat(1, 0, 0, 0));
    PoseArmDown();
}

void RagdollGenerater::PoseShoulderDown() {
    // The table below does not mention the head, the neck or the right hand, so the reset is what
    // puts those in a known state. The arm angles it sets are overwritten.
    PoseReset();
    SetRotations({{Hip, {37, 5, 4}},
                  {Chest, {40, 0, 0}},
                  {Chest2, {40, -4, 3}},
                  {UpperBody, {40, 0, 0}},
                  {ShoulderL, {-3.3f, 13.4f, 0.17f}},
                  {ShoulderR, {-3, -11, -0.137f}},
                  {ArmL, {-5, 67.226f, -27.979f}},
                  {ArmR, {-6.659f, -67.226f, 20}},
                  {Arm2L, {5, 20, 2.4f}},
                  {Arm2R, {12.5f, -12.4f, -1.24f}},
                  {HandL, {-6.259f, -0.154f, -0.169f}},
                  {LegL, {-44, 0, 1.4f}},
                  {LegR, {-50, 0, 0.4f}},
                  {KneeL, {21, 0.3f, 1.2f}},
                  {KneeR, {22, -0.7f, -1.2f}},
                  {FootL, {32, -1, 1}},
                  {FootR, {26, 1.6f, 2}}});
}

void RagdollGenerater::PoseDrive() {
    // Nothing is reset first: only shoulders, arms and hands change, and the hips, spine, head and
    // legs keep the pose they have.
    SetRotations({{ShoulderL, {133.164f, -158.956f, -59}},
                  {ShoulderR, {106.98f, 89.57f, 4.35f}},
                  {ArmL, {42.6f, -40.74f, -55.4f}},
                  {ArmR, {69.21f, -10.85f, 25.6f}},
                  {Arm2L, {7.287f, 4.625f, -70.4f}},
                  {Arm2R, {18.896f, -3.5f, 86.097f}},
                  {HandL, {-4.874f, 4.14f, 1.531f}},
                  {HandR, {-8.853f, -9.267f, 0.631f}}});
}

// ---- Far-body culling ----

void RagdollGenerater::Update() {
    if (RagDollONTest) {
        // Cleared before the call, so one tick of the test switch causes a single fall of 5
        // seconds.
        RagDollONTest = false;
        RagdollON(5);
    }
    if (!isRagDoll) return;
    const int slot = SystemManager::FrameCnt;
    // Distances are checked only on the frames where the shared counter stands at one of two
    // slots, which keeps the cost of many bodies low.
    if (slot == kCullSlotA || slot == kCullSlotB) CullStep();
}

void RagdollGenerater::CullStep() {
    const auto* ai = GetComponent<CharacterAI>();
    engine::GameObject* root = ai ? ai->Root.get() : nullptr;
    // Only dead characters with a CharacterAI and a root object are culled; one that is merely
    // knocked down stays visible.
    if (!root || Alive()) return;
    if (RagdollCount < kCullAfterSeconds) {
        // Grows only on the frames that reach this step, by that frame's time. Until the limit is
        // reached nothing is hidden, however far away the body lies.
        RagdollCount += engine::Time::deltaTime();
        return;
    }
    const SystemManager* world = SystemManager::Instance();
    const engine::Transform* hips = limbs_[kLimbHips].get();
    if (!world || !hips) return;
    const Vec3 at = hips->position();
    // The larger of the two axis distances, so the limit is a square around the point and height
    // is ignored. A body 30 away in x and 40 in z counts as 40, not 50.
    const float far = std::max(std::abs(at.x - world->Mx), std::abs(at.z - world->Mz));
    if (engine::GameObject* mesh = ai->Mesh.get()) {
        // A body exactly at the limit is still shown. The mesh and the root have separate limits,
        // and either is switched only when its state changes, so a body that comes back into range
        // reappears.
        const bool show = far <= kMeshCullDistance;
        if (mesh->activeSelf() != show) mesh->SetActive(show);
    }
    const bool showRoot = far <= kRootCullDistance;
    if (root->activeSelf() != showRoot) root->SetActive(showRoot);
}

}  // namespace game
