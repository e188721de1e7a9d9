/*
 * Turns contacts of the kick volume into hits on the character's status record. Awake finds that
 * record above this object, registers the volume's capsule there and hooks the end marker to the
 * animator's kick state. Later contacts pass through Hit, which ignores them unless a kick is
 * running.
 */
#include "game/character/KickAttackHitCollider.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterStatus.h"

namespace game {

KV_REGISTER_COMPONENT(KickAttackHitCollider);

void KickAttackHitCollider::Reflect(engine::Reflector<KickAttackHitCollider>& r) {
    r.field("m_CharacterStatus", &KickAttackHitCollider::m_CharacterStatus);
}

void KickAttackHitCollider::Awake() {
    CharacterStatus* status = gameObject().GetComponentInParent<CharacterStatus>();
    m_CharacterStatus = engine::Ref<CharacterStatus>(status);
    if (!status) {
        engine::LogWarning("CharacterStatus 取得失敗");
        return;
    }
    if (auto* capsule = gameObject().GetComponent<engine::CapsuleCollider>())
        status->KickColliderR = engine::Ref<engine::Collider>(capsule);
    engine::Animator* animator = status->gameObject().GetComponentInChildren<engine::Animator>();
    if (!animator) return;
    animator_ = engine::Ref<engine::Animator>(animator);
    // The callback captures this component, so OnDestroy has to take the hook off the animator
    // again.
    exitHook_ = animator->AddStateExitHook(
        KickAttackStartEnd::kKickState, [this](engine::Animator& a, int layer) { endMarker_.OnStateExit(a, layer); });
}

void KickAttackHitCollider::OnDestroy() {
    if (engine::Animator* animator = animator_.get()) animator->RemoveStateExitHook(exitHook_);
}

void KickAttackHitCollider::OnTriggerEnter(engine::Collider& other) {
    Hit(other);
}

void KickAttackHitCollider::Hit(engine::Collider& other) {
    CharacterStatus* status = m_CharacterStatus.get();
    if (!status || !status->isKickAttack) return;
    // The kicker's own body does not count.
    const engine::Rigidbody* rb = other.attachedRigidbody();
    // A limb's collider may sit on a child object, so the body it is attached to is compared as
    // well.
    if (&other.gameObject() == &status->gameObject() || (rb && &rb->gameObject() == &status->gameObject())) return;
    // The flag and the collider are stored before Kick() runs, so both are already set for it.
    status->isKickHit = true;
    status->KickCol = engine::Ref<engine::Collider>(&other);
    status->Kick();
}

}  // namespace game
