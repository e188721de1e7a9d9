/*
 * Plays a configured pair of animation states and ends either by itself, when the watched state
 * has played through, or on a stop event sent to the game object. AbilityStarted wakes the
 * animator, halts movement and registers the two stop handlers; Move then watches the blend and
 * the state's time, and AbilityStopped removes the handlers. The two transition flags belong to a
 * single run and carry the wait from one Move call to the next.
 */
#include "game/character/rig/Abilities/Generic.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/AnimatorMonitor.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(Generic);

void Generic::Reflect(engine::Reflector<Generic>& r) {
    r.field("m_BaseStateName", &Generic::m_BaseStateName)
        .field("m_UpperBodyStateName", &Generic::m_UpperBodyStateName)
        .field("m_StopOnStateComplete", &Generic::m_StopOnStateComplete)
        .field("m_StopOnStateCompleteLayer", &Generic::m_StopOnStateCompleteLayer)
        .field("m_ID", &Generic::m_ID)
        .field("m_CanHaveItemEquipped", &Generic::m_CanHaveItemEquipped)
        .field("m_CanInteractItem", &Generic::m_CanInteractItem)
        .field("m_UseLowerBodyIK", &Generic::m_UseLowerBodyIK)
        .field("m_UseUpperBodyIK", &Generic::m_UseUpperBodyIK)
        .field("m_ColliderHeightAdjustment", &Generic::m_ColliderHeightAdjustment)
        .field("m_WaitForTransition", &Generic::m_WaitForTransition)
        .field("GenericName", &Generic::GenericName)
        .field("m_CharacterStatus", &Generic::m_CharacterStatus);
}

void Generic::AbilityAwake() {
    // A status already assigned through the reflected field is kept; the lookup only fills an
    // empty one.
    if (!m_CharacterStatus)
        m_CharacterStatus = engine::Ref<CharacterStatus>(gameObject().GetComponent<CharacterStatus>());
}

void Generic::AbilityStarted() {
    // AbilityStopped may have left the animator disabled, and a disabled one would keep Move from
    // ever reaching its completion test.
    if (engine::Animator* a = animator(); a && !a->enabled()) a->setEnabled(true);
    if (RigidbodyCharacterController* c = controller()) c->StopMovement();
    // Flags left over from the last run would let Move accept a finished state before the new
    // blend has begun.
    transitionStarted_ = transitionEnded_ = false;
    EventHandler::RegisterEvent(&gameObject(), "OnGenericAbilityStop", this, &Generic::OnGenericAbilityStop);
    EventHandler::RegisterEvent(&gameObject(), "OnGenericAbilityStopID", this, &Generic::OnGenericAbilityStopID);
}

std::string_view Generic::GetDestinationState(int layer) const {
    if (layer == 0) return m_BaseStateName;
    AnimatorMonitor* m = animatorMonitor();
    if (m && layer == m->UpperBodyLayer()) return m_UpperBodyStateName;
    return {};
}

bool Generic::Move() {
    if (!m_StopOnStateComplete) return true;
    engine::Animator* a = animator();
    if (!a || !a->isActiveAndEnabled()) return true;
    int layer = m_StopOnStateCompleteLayer;
    if (a->IsInTransition(layer)) {
        transitionStarted_ = true;
        return true;
    }
    // Reached only outside a transition. With m_WaitForTransition set, a blend must have been seen
    // on an earlier call; if none ever shows on this layer, only a stop from elsewhere ends the
    // ability.
    if (transitionStarted_ || !m_WaitForTransition) transitionEnded_ = true;
    if (transitionEnded_ && a->GetCurrentAnimatorStateInfo(layer).normalizedTime > 1) StopAbility();
    return true;
}

void Generic::AbilityStopped() {
    EventHandler::UnregisterEvent(&gameObject(), "OnGenericAbilityStop", this, &Generic::OnGenericAbilityStop);
    EventHandler::UnregisterEvent(&gameObject(), "OnGenericAbilityStopID", this, &Generic::OnGenericAbilityStopID);
    // An off-screen character stops animating once its animation is over.
    CharacterStatus* status = m_CharacterStatus.get();
    engine::Animator* a = animator();
    // Characters without a render probe keep their animator running, since nothing tells whether
    // they are in view.
    if (status && status->HasRenderProbe() && !status->IsBodyRendered() && a && a->enabled()) a->setEnabled(false);
}

void Generic::OnGenericAbilityStop() {
    if (m_Active) StopAbility();
}

void Generic::OnGenericAbilityStopID(int id) {
    // An id of -1 stops the ability whatever its m_ID; with m_ID 4, an id of 4 stops it and 5 does
    // not.
    if (m_Active && (id == -1 || id == m_ID)) StopAbility();
}

}  // namespace game::PlayerRig::Abilities
