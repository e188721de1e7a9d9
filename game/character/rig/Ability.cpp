/*
 * Runs the start and stop sequence shared by the abilities and gives them access to the
 * controller, the animator monitor and the animator. StartAbility and StopAbility flip m_Active,
 * call the ability's own hook, send events on the game object and have the monitor choose the
 * layer states again. The monitor looks at m_Active, so the flag has to change before that
 * refresh.
 */
#include "game/character/rig/Ability.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/character/rig/AnimatorMonitor.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(Ability);
// The names follow the enum's values 0 to 3 and must stay in that order.
KV_ENUM(game::PlayerRig::Ability::AbilityStartType, "Automatic", "Manual", "ButtonDown", "DoublePress");
KV_ENUM(game::PlayerRig::Ability::AbilityStopType, "Automatic", "Manual", "ButtonUp", "ButtonToggle");

// StopAbility has two overloads; the cast registers the one without arguments, which respects
// CanStopAbility.
void Ability::Reflect(engine::Reflector<Ability>& r) {
    r.field("m_InputName", &Ability::m_InputName)
        .field("m_StartType", &Ability::m_StartType)
        .field("m_StopType", &Ability::m_StopType)
        .field("m_TransitionDuration", &Ability::m_TransitionDuration)
        .field("m_SpeedMultiplier", &Ability::m_SpeedMultiplier)
        .field("m_Indicator", &Ability::m_Indicator)
        .field("m_ItemEquippedStateName", &Ability::m_ItemEquippedStateName)
        .field("m_IndependentLook", &Ability::m_IndependentLook)
        .field("m_ShowIndicator", &Ability::m_ShowIndicator)
        .field("m_EquipItem", &Ability::m_EquipItem)
        .field("m_Active", &Ability::m_Active)
        .field("m_Index", &Ability::m_Index)
        .method("StartAbility", &Ability::StartAbility)
        .method("StopAbility", static_cast<void (Ability::*)()>(&Ability::StopAbility))
        .method("SetIndicator", &Ability::SetIndicator);
}

// Looked up on first use and kept. A failed lookup isn't remembered, so a controller added later
// is still found.
RigidbodyCharacterController* Ability::controller() const {
    if (!controller_)
        controller_ =
            engine::Ref<RigidbodyCharacterController>(gameObject().GetComponent<RigidbodyCharacterController>());
    return controller_.get();
}

AnimatorMonitor* Ability::animatorMonitor() const {
    if (RigidbodyCharacterController* c = controller()) return c->animatorMonitor();
    return nullptr;
}

// Without a monitor, the animator is searched for in the object and its children on each call.
engine::Animator* Ability::animator() const {
    if (AnimatorMonitor* m = animatorMonitor()) return m->animator();
    return gameObject().GetComponentInChildren<engine::Animator>();
}

std::string_view Ability::GetDestinationState(int /*layer*/) const {
    return {};
}

void Ability::StartAbility() {
    // A second start sends no events and doesn't call AbilityStarted again.
    if (m_Active) return;
    m_Active = true;
    engine::GameObject* go = &gameObject();
    Ability* self = this;
    EventHandler::ExecuteEvent(go, "OnAbilityStart", self);
    // An ability that cannot hold the item asks the inventory to put it away first.
    if (!CanHaveItemEquipped()) EventHandler::ExecuteEvent(go, "OnAbilityToggleEquippedItem", false);
    AbilityStarted();
    // AbilityStarted may have stopped the ability, as Sleep does when no place is free;
    // StopAbility has then already refreshed the states.
    if (m_Active) RefreshStates();
}

void Ability::StopAbility(bool force) {
    if (!m_Active) return;
    if (!force && !CanStopAbility()) return;
    // Cleared before the hook, so a stop requested from within AbilityStopped or an event handler
    // returns at once.
    m_Active = false;
    AbilityStopped();
    engine::GameObject* go = &gameObject();
    Ability* self = this;
    EventHandler::ExecuteEvent(go, "OnAbilityStop", self);
    // Mirrors the request made at the start, so CanHaveItemEquipped should give the same answer at
    // both ends.
    if (!CanHaveItemEquipped()) EventHandler::ExecuteEvent(go, "OnAbilityToggleEquippedItem", true);
    RefreshStates();
}

void Ability::RefreshStates() const {
    if (AnimatorMonitor* m = animatorMonitor()) m->DetermineStates();
}

}  // namespace game::PlayerRig
