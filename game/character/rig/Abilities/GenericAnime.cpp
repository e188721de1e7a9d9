/*
 * Plays a configured animation that may leave the character free to move. AbilityStarted ends a
 * running fall, wakes the animator and resets a step counter; Move raises that counter and stops
 * the ability once enough steps have passed and the watched state has played through. While it is
 * active, GenericAction refuses to start.
 */
#include "game/character/rig/Abilities/GenericAnime.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/character/rig/Abilities/Fall.h"
#include "game/character/rig/AnimatorMonitor.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(GenericAnime);

void GenericAnime::Reflect(engine::Reflector<GenericAnime>& r) {
    r.field("m_BaseStateName", &GenericAnime::m_BaseStateName)
        .field("m_UpperBodyStateName", &GenericAnime::m_UpperBodyStateName)
        .field("m_StopOnStateComplete", &GenericAnime::m_StopOnStateComplete)
        .field("m_StopOnStateCompleteLayer", &GenericAnime::m_StopOnStateCompleteLayer)
        .field("m_ID", &GenericAnime::m_ID)
        .field("m_CanHaveItemEquipped", &GenericAnime::m_CanHaveItemEquipped)
        .field("m_CanInteractItem", &GenericAnime::m_CanInteractItem)
        .field("m_UseLowerBodyIK", &GenericAnime::m_UseLowerBodyIK)
        .field("m_UseUpperBodyIK", &GenericAnime::m_UseUpperBodyIK)
        .field("m_ColliderHeightAdjustment", &GenericAnime::m_ColliderHeightAdjustment)
        .field("CanMove", &GenericAnime::CanMove)
        .field("m_Fall", &GenericAnime::m_Fall)
        .field("m_Inv", &GenericAnime::m_Inv)
        .field("m_WaitForTransition", &GenericAnime::m_WaitForTransition);
}

void GenericAnime::AbilityAwake() {
    // References already assigned through the reflected fields are kept.
    if (!m_Fall) m_Fall = engine::Ref<Fall>(gameObject().GetComponent<Fall>());
    if (!m_Inv) m_Inv = engine::Ref<Inventory>(gameObject().GetComponent<Inventory>());
}

void GenericAnime::AbilityStarted() {
    if (Fall* fall = m_Fall.get(); fall && fall->m_Active) fall->StopAbility(true);
    if (engine::Animator* a = animator(); a && !a->enabled()) a->setEnabled(true);
    if (RigidbodyCharacterController* c = controller()) c->StopMovement();
    // Here this is a counter, not a switch; without the reset a second run would skip the minimum
    // wait.
    m_WaitForTransition = 0;
}

std::string_view GenericAnime::GetDestinationState(int layer) const {
    if (layer == 0) return m_BaseStateName;
    AnimatorMonitor* m = animatorMonitor();
    // The upper body layer's index comes from the monitor, so without one only the base state is
    // played.
    if (m && layer == m->UpperBodyLayer()) return m_UpperBodyStateName;
    return {};
}

bool GenericAnime::Move() {
    engine::Animator* a = animator();
    // The minimum wait gives the blend time to begin, so the state before it is not taken for the
    // finished one. The blend is checked on layer 0, whereas the time comes from the configured
    // layer.
    if (m_StopOnStateComplete && m_WaitForTransition >= kMinSteps && a && !a->IsInTransition(0) &&
        a->GetCurrentAnimatorStateInfo(m_StopOnStateCompleteLayer).normalizedTime > 1) {
        StopAbility();
        return true;
    }
    // Counting stops at the minimum, so a long run cannot overflow the counter.
    if (m_WaitForTransition < kMinSteps) ++m_WaitForTransition;
    // On the steps before completion the answer is the CanMove setting; the step that ends the
    // ability answers true regardless.
    return CanMove;
}

}  // namespace game::PlayerRig::Abilities
