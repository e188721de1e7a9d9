/*
 * Remembers the car whose trigger the character enters and swaps control between the two when the
 * ride starts or stops. Both directions run through SwitchControllers, which sets the car's input,
 * the cameras, the layer collisions and the rider's attachment together, so a change to one
 * direction usually needs its counterpart in the other.
 */
#include "game/character/rig/Abilities/CarRide.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/character/rig/CarRideableObject.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SystemManager.h"
#include "game/vehicles/VehicleCameraController.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(CarRide);

void CarRide::Reflect(engine::Reflector<CarRide>& r) {
    r.field("m_CarRideableObject", &CarRide::m_CarRideableObject).field("m_CameraVehicle", &CarRide::m_CameraVehicle);
}

void CarRide::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer() != engine::Layers::NameToLayer("Vehicle")) return;
    auto* rideable = other.gameObject().GetComponent<CarRideableObject>();
    if (!rideable) return;
    engine::LogInfo("CarRide TriggerHit");
    m_CarRideableObject = engine::Ref<CarRideableObject>(rideable);
    m_TriggerEnter = true;
}

void CarRide::OnTriggerExit(engine::Collider& other) {
    // Ignored while riding, since the seated body may leave the volume without having got off.
    // Otherwise only the flag drops; the car reference stays.
    if (m_Active || !other.gameObject().GetComponent<CarRideableObject>()) return;
    engine::LogInfo("CarRide TriggerExit");
    m_TriggerEnter = false;
}

bool CarRide::CanStartAbility() {
    return MayMount() && m_CarRideableObject;
}

void CarRide::AbilityStarted() {
    SwitchControllers(false);
    if (SystemManager* world = SystemManager::Instance()) world->Touch_ChangeButtonVisible_Car();
}

void CarRide::AbilityStopped() {
    engine::LogInfo("AbilityStopped");
    SwitchControllers(true);
    RefuseRestartForAWhile();
    if (SystemManager* world = SystemManager::Instance()) world->Touch_ChangeButtonVisible_Adventure();
}

// True gives control back to the character, false gives it to the car.
void CarRide::SwitchControllers(bool characterActive) {
    engine::LogInfo("SwitchControllers characterActive={}", characterActive);
    CarRideableObject* car = m_CarRideableObject.get();
    if (car) car->InputON(!characterActive);
    RideCamera(characterActive);
    if (VehicleCameraController* view = m_CameraVehicle.get()) view->setEnabled(!characterActive);
    const int vehicle = engine::Layers::NameToLayer("Vehicle");
    const int player = engine::Layers::NameToLayer("Player");
    if (characterActive) {
        DismountRider();
        // The rider is detached before the layers collide again; mounting goes the other way
        // round, so the body is not pushed against the car it sits in. The setting covers both
        // whole layers, not just this pair.
        engine::Physics::IgnoreLayerCollision(vehicle, player, false);
    } else if (car) {
        engine::Physics::IgnoreLayerCollision(vehicle, player, true);
        // A car without a mount parent seats the rider at its own transform.
        MountRider(car->m_MountParent ? *car->m_MountParent : car->transform());
    }
    RiderKinematic(!characterActive);
}

}  // namespace game::PlayerRig::Abilities
