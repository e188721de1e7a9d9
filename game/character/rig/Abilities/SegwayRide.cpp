#include "game/character/rig/Abilities/SegwayRide.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/rig/Abilities/RideMount.h"
#include "game/character/rig/AnimatorMonitor.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SystemManager.h"
#include "game/vehicles/SegwayController.h"
#include "game/world/SyogaibutuManager.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(SegwayRide);

void SegwayRide::Reflect(engine::Reflector<SegwayRide>& r) {
    r.field("m_CanStartAbility", &SegwayRide::m_CanStartAbility)
        .field("m_TriggerEnter", &SegwayRide::m_TriggerEnter)
        .field("m_SegwayController", &SegwayRide::m_SegwayController)
        .field("m_TextIndicator", &SegwayRide::m_TextIndicator)
        .method("AllowAbilityStart", &SegwayRide::AllowAbilityStart);
}

void SegwayRide::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer() != engine::Layers::NameToLayer("Vehicle")) return;
    auto* segway = other.gameObject().GetComponent<SegwayController>();
    if (!segway) return;
    m_SegwayController = engine::Ref<SegwayController>(segway);
    m_TriggerEnter = true;
}

void SegwayRide::OnTriggerExit(engine::Collider& other) {
    if (!m_Active && other.gameObject().GetComponent<SegwayController>()) m_TriggerEnter = false;
}

bool SegwayRide::CanStartAbility() {
    const RigidbodyCharacterController* c = controller();
    return m_CanStartAbility && m_TriggerEnter && c && c->m_Grounded && m_SegwayController;
}

void SegwayRide::AbilityStarted() {
    SwitchControllers(false);
}

void SegwayRide::AbilityStopped() {
    SwitchControllers(true);
    m_CanStartAbility = false;
    Invoke(&SegwayRide::AllowAbilityStart, kRideRestartDelay);
}

void SegwayRide::SwitchControllers(bool characterActive) {
    SegwayController* segway = m_SegwayController.get();
    if (segway) {
        segway->setEnabled(!characterActive);
        segway->RidingCharacter = characterActive ? engine::Ref<engine::GameObject>()
                                                  : engine::Ref<engine::GameObject>(&gameObject());
    }
    if (engine::Component* ik = gameObject().GetComponent("CharacterIK")) ik->setEnabled(characterActive);
    if (SyogaibutuManager* course = SyogaibutuManager::Instance()) course->SegwayRide(!characterActive);
    RideCamera(*this, characterActive);
    if (auto* sphere = gameObject().GetComponentInChildren<engine::SphereCollider>()) sphere->setEnabled(characterActive);
    if (characterActive)
        DismountRider(*this);
    else if (segway)
        MountRider(*this, segway->transform());
    if (!characterActive) RefreshStates();
    RiderKinematic(*this, !characterActive);
}

std::string_view SegwayRide::GetDestinationState(int layer) const {
    const AnimatorMonitor* m = animatorMonitor();
    return layer == 0 || (m && layer == m->UpperBodyLayer()) ? std::string_view("Drive.Movement") : std::string_view();
}

}  // namespace game::PlayerRig::Abilities
