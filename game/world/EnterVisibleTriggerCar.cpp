/*
 * Filters entering colliders in two stages, first by tag and then by an enabled vehicle
 * controller, before setting the object's state.
 */
#include "game/world/EnterVisibleTriggerCar.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/vehicles/VehicleController.h"

namespace game {

KV_REGISTER_COMPONENT(EnterVisibleTriggerCar);

void EnterVisibleTriggerCar::Reflect(engine::Reflector<EnterVisibleTriggerCar>& r) {
    r.field("Obj", &EnterVisibleTriggerCar::Obj)
        .field("OnStartVisible", &EnterVisibleTriggerCar::OnStartVisible)
        .field("UnVisible", &EnterVisibleTriggerCar::UnVisible);
}

void EnterVisibleTriggerCar::Awake() {
    // Setting OnStartVisible leaves the object in whatever state it already has.
    if (engine::GameObject* o = Obj.get(); o && !OnStartVisible) o->SetActive(false);
}

void EnterVisibleTriggerCar::OnTriggerEnter(engine::Collider& other) {
    // The three log lines show how far a collider got: this one for anything entering, "1" for a
    // Car tag, "2" for a car that passed both checks.
    engine::LogInfo("Trigger Car {}", other.name());
    if (!other.CompareTag("Car")) return;
    engine::LogInfo("Trigger Car 1 {}", other.name());
    // The search goes up through the parents, so the collider may sit on a child part of the car.
    const VehicleController* car = other.GetComponentInParent<VehicleController>();
    if (!car || !car->enabled()) return;
    const bool visible = !UnVisible;
    engine::LogInfo("Trigger Car 2 {} Visible={}", other.name(), visible);
    if (engine::GameObject* o = Obj.get()) o->SetActive(visible);
}

}  // namespace game
