/*
 * Lifts a limp character onto the carrier's shoulder and later drops it as a ragdoll. Starting
 * looks the body up through the player's status, freezes its AI, physics and colliders, hangs it
 * on the shoulder bone and plays the carried state. Stopping reverses the parenting and hands the
 * body back to its ragdoll. m_CarryObject marks the whole span: it blocks a second lift and tells
 * the delayed calls which body they concern.
 */
#include "game/character/rig/Abilities/Carry.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterStatus.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/AnimatorMonitor.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/character/rig/Weapon.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(Carry);

using engine::Vec3;
namespace math = engine::math;

namespace {
constexpr const char* kCarriedState = "CarryShoulderDown";
constexpr const char* kCarrierState = "CarryShoulder";

void SetColliders(engine::GameObject& body, bool on) {
    std::vector<engine::Collider*> colliders;
    body.GetComponentsInChildren<engine::Collider>(colliders, true);
    for (engine::Collider* c : colliders) c->setEnabled(on);
}

// Prefers the capsule the controller names, which need not sit on the body's own object, and falls
// back to one found there.
engine::CapsuleCollider* CapsuleOf(engine::GameObject& body) {
    auto* controller = body.GetComponent<RigidbodyCharacterController>();
    engine::CapsuleCollider* capsule = controller ? controller->m_CapsuleCollider.get() : nullptr;
    return capsule ? capsule : body.GetComponent<engine::CapsuleCollider>();
}

// The animator is switched on as well, because a body that was set down earlier had its animator
// switched off.
void PlayCarried(engine::GameObject& body) {
    auto* controller = body.GetComponent<RigidbodyCharacterController>();
    if (controller) controller->TryStartGenericAnime(kCarriedState, kCarriedState);
    if (auto* animator = body.GetComponentInChildren<engine::Animator>(true)) animator->setEnabled(true);
}
}  // namespace

void Carry::Reflect(engine::Reflector<Carry>& r) {
    r.field("m_CarryObject", &Carry::m_CarryObject)
        .field("m_CarryParentBU", &Carry::m_CarryParentBU)
        .field("m_RagdollGenerater", &Carry::m_RagdollGenerater)
        .field("m_TextIndicator", &Carry::m_TextIndicator)
        .method("ChangeIndicator", &Carry::ChangeIndicator)
        .method("AnimeON", &Carry::AnimeON)
        .method("CarryObjStopInvoke", &Carry::CarryObjStopInvoke);
}

void Carry::AbilityAwake() {
    if (!m_RagdollGenerater)
        m_RagdollGenerater = engine::Ref<RagdollGenerater>(gameObject().GetComponent<RagdollGenerater>());
}

// The carrying pose plays on the upper-body layer, so IK is refused there and left free on the
// others.
bool Carry::CanUseIK(int layer) const {
    const AnimatorMonitor* m = animatorMonitor();
    return !(m && layer == m->UpperBodyLayer());
}

engine::GameObject* Carry::CarriableBody(engine::GameObject* probed) {
    if (!probed) return nullptr;
    // The probe may have hit a child such as a limb, so the search climbs to the object holding
    // the controller.
    auto* controller = probed->GetComponentInParent<RigidbodyCharacterController>();
    return controller ? &controller->gameObject() : nullptr;
}

bool Carry::CanStartAbility() {
    if (m_CarryObject) return false;
    SystemManager* world = SystemManager::Instance();
    CharacterStatus* status = world ? world->m_CharacterStatus.get() : nullptr;
    // Just the character whose status the world holds may carry; the same ability on another
    // character does not start.
    if (!status || &status->gameObject() != &gameObject()) return false;
    engine::GameObject* body = CarriableBody(status->RagdollChara.get());
    if (!body || body == &gameObject()) return false;
    const RagdollGenerater* own = m_RagdollGenerater.get();
    // A carrier that is itself limp cannot lift anyone.
    return !(own && own->isRagDoll);
}

void Carry::AbilityStarted() {
    SystemManager* world = SystemManager::Instance();
    CharacterStatus* status = world ? world->m_CharacterStatus.get() : nullptr;
    // Looked up afresh, as the probe's result may have changed since CanStartAbility. If it is
    // gone, m_CarryObject is still empty, so stopping has nothing to set down.
    engine::GameObject* body = CarriableBody(status ? status->RagdollChara.get() : nullptr);
    if (!body) {
        StopAbility(true);
        return;
    }
    m_CarryObject = engine::Ref<engine::GameObject>(body);
    std::vector<Weapon*> weapons;
    gameObject().GetComponentsInChildren<Weapon>(weapons, true);
    for (Weapon* w : weapons) w->TryStopUse();
    Freeze(*body);
    PlaceOnShoulder(*body);
    PlayCarried(*body);
    if (auto* ragdoll = body->GetComponent<RagdollGenerater>()) {
        ragdoll->ZeroHipTransform();
        ragdoll->PoseShoulderDown();
    }
    // This also ends the carried state begun above, hence the second PlayCarried once the hips and
    // pose are set.
    if (auto* controller = body->GetComponent<RigidbodyCharacterController>()) controller->TryStopGenericAnime();
    PlayCarried(*body);
    if (auto* ai = body->GetComponent<CharacterAI>()) ai->StopMove(true);
    Invoke(&Carry::CarryObjStopInvoke, kCheckAgainAfter);
}

// The carried body stops thinking, moving and colliding; its ragdoll's limbs are taken away.
void Carry::Freeze(engine::GameObject& body) {
    auto* ragdoll = body.GetComponent<RagdollGenerater>();
    if (ragdoll) ragdoll->UpdateOffScreenON();
    if (auto* ai = body.GetComponent<CharacterAI>()) {
        ai->setEnabled(false);
        ai->StopMove(true);
    }
    if (engine::Component* ik = body.GetComponent("CharacterIK")) ik->setEnabled(false);
    if (auto* controller = body.GetComponent<RigidbodyCharacterController>()) {
        controller->SetAim(false);
        controller->setEnabled(false);
    }
    if (auto* rb = body.GetComponent<engine::Rigidbody>()) {
        rb->constraints = engine::RigidbodyConstraints::FreezePosition;
        // Kinematic, so that gravity and contacts cannot pull the body off the shoulder it is
        // parented to.
        rb->isKinematic = true;
    }
    if (ragdoll) {
        ragdoll->ResetVelocity();
        ragdoll->ResetTransform();
        ragdoll->RagdollFreeze();
        ragdoll->FistColOFF();
        ragdoll->HeadRB_ONOFF(false);
    }
    // Handled apart from the sweep below, which reaches only colliders in the body's own
    // hierarchy.
    if (engine::CapsuleCollider* capsule = CapsuleOf(body)) capsule->setEnabled(false);
    SetColliders(body, false);
}

void Carry::PlaceOnShoulder(engine::GameObject& body) {
    engine::Transform& t = body.transform();
    // Has to be saved before SetParent overwrites it. It is null for a body at the scene root, and
    // SetDown passes that null back to return it there.
    m_CarryParentBU = engine::Ref<engine::Transform>(t.parent());
    const RagdollGenerater* own = m_RagdollGenerater.get();
    engine::Transform* shoulder = own ? own->Bone(own->ShoulderR) : nullptr;
    // Without a ragdoll or a right shoulder bone the body hangs on the carrier's root. The local
    // pose set next replaces the world pose kept here, with separate values for the two kinds of
    // model.
    t.SetParent(shoulder ? shoulder : &transform(), true);
    if (SystemManager::isMixamoModel(&body)) {
        t.setLocalPosition(Vec3(0, -0.2f, 0));
        t.setLocalRotation(math::Euler(Vec3(0, 108, -102)));
    } else {
        t.setLocalPosition(Vec3(0.193f, 0.1f, 0.138f));
        t.setLocalRotation(math::Euler(Vec3(352.92f, 162.23f, 161.54f)));
    }
}

void Carry::CarryObjStopInvoke() {
    engine::GameObject* body = m_CarryObject.get();
    // Does nothing once the carry has ended or the body no longer exists.
    if (!m_Active || !body) return;
    if (auto* ai = body->GetComponent<CharacterAI>()) ai->StopMove();
}

// Starts the carried state again on request, but only during a carry.
void Carry::AnimeON() {
    if (engine::GameObject* body = m_CarryObject.get(); body && m_Active) PlayCarried(*body);
}

void Carry::AbilityStopped() {
    // A pending call would otherwise hit the next body: set one down after 1 second, lift another
    // at 2, and the old call would reach it at 3 rather than 5.
    CancelInvoke(&Carry::CarryObjStopInvoke);
    if (engine::GameObject* body = m_CarryObject.get()) SetDown(*body);
    // Cleared only after SetDown, which still reads the saved parent; the empty reference is what
    // allows the next lift.
    m_CarryObject = nullptr;
    m_CarryParentBU = nullptr;
}

// Back where it hung before, one unit ahead of the carrier and one up, and limp again.
void Carry::SetDown(engine::GameObject& body) {
    engine::Transform& t = body.transform();
    t.SetParent(m_CarryParentBU.get(), true);
    if (auto* controller = body.GetComponent<RigidbodyCharacterController>()) controller->TryStopGenericAnime();
    // A running animator would keep writing the bones and fight the ragdoll.
    if (auto* animator = body.GetComponentInChildren<engine::Animator>(true)) animator->setEnabled(false);
    const engine::Transform& carrier = transform();
    // A carrier at the origin facing +Z drops the body at (0, 1, 1).
    t.setPosition(carrier.position() + carrier.forward() + carrier.up());
    // Identity relative to the restored parent, not to the carrier's facing.
    t.setLocalRotation(engine::Quat(1, 0, 0, 0));
    SetColliders(body, true);
    // Must follow SetColliders, which has just switched this capsule on too; the limbs' colliders
    // are to carry the fall, not the upright capsule.
    if (engine::CapsuleCollider* capsule = CapsuleOf(body)) capsule->setEnabled(false);
    if (auto* ragdoll = body.GetComponent<RagdollGenerater>()) {
        ragdoll->isRagDoll = false;
        ragdoll->RagdollON(0);
    }
}

void Carry::ChangeIndicator(bool on) {
    if (engine::GameObject* label = m_TextIndicator.get()) label->SetActive(on);
}

std::string_view Carry::GetDestinationState(int layer) const {
    const AnimatorMonitor* m = animatorMonitor();
    // An empty state on the other layers leaves the legs free to walk while carrying.
    return m && layer == m->UpperBodyLayer() ? std::string_view(kCarrierState) : std::string_view();
}

}  // namespace game::PlayerRig::Abilities
