/*
 * Puts a character on a segway and takes it off again, with SwitchControllers doing both
 * directions from one flag. The trigger handlers remember the segway and set m_TriggerEnter, which
 * CanStartAbility checks together with the base class's conditions. Stopping also starts the base
 * class's restart delay.
 */
#include "game/character/rig/Abilities/SegwayRide.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SystemManager.h"
#include "game/vehicles/SegwayController.h"
#include "game/world/SyogaibutuManager.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(SegwayRide);

void SegwayRide::Reflect(engine::Reflector<SegwayRide>& r) {
    r.field("m_SegwayController", &SegwayRide::m_SegwayController)
        .field("m_TextIndicator", &SegwayRide::m_TextIndicator);
}

void SegwayRide::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer() != engine::Layers::NameToLayer("Vehicle")) return;
    auto* segway = other.gameObject().GetComponent<SegwayController>();
    if (!segway) return;
    m_SegwayController = engine::Ref<SegwayController>(segway);
    m_TriggerEnter = true;
}

// Contacts lost during the ride are ignored, so the character can mount again after getting off.
// The segway reference outlives the exit; m_TriggerEnter is what blocks a start from afar.
void SegwayRide::OnTriggerExit(engine::Collider& other) {
    if (!m_Active && other.gameObject().GetComponent<SegwayController>()) m_TriggerEnter = false;
}

bool SegwayRide::CanStartAbility() {
    return MayMount() && m_SegwayController;
}

void SegwayRide::AbilityStarted() {
    SwitchControllers(false);
}

void SegwayRide::AbilityStopped() {
    SwitchControllers(true);
    RefuseRestartForAWhile();
}

// Either the segway is enabled and knows its rider, or the character's IK, camera and sphere
// collider are on; the flag flips all of them together.
void SegwayRide::SwitchControllers(bool characterActive) {
    SegwayController* segway = m_SegwayController.get();
    if (segway) {
        segway->setEnabled(!characterActive);
        segway->RidingCharacter =
            characterActive ? engine::Ref<engine::GameObject>() : engine::Ref<engine::GameObject>(&gameObject());
    }
    if (engine::Component* ik = gameObject().GetComponent("CharacterIK")) ik->setEnabled(characterActive);
    if (SyogaibutuManager* course = SyogaibutuManager::Instance()) course->SegwayRide(!characterActive);
    RideCamera(characterActive);
    if (auto* sphere = gameObject().GetComponentInChildren<engine::SphereCollider>())
        sphere->setEnabled(characterActive);
    // Getting off does not depend on the segway, so a rider whose segway has gone is still
    // unparented and gets its capsule back.
    if (characterActive)
        DismountRider();
    else if (segway)
        MountRider(segway->transform());
    RiderKinematic(!characterActive);
}

}  // namespace game::PlayerRig::Abilities
