/*
 * Resets the speed limit of the VehicleController on the same object; without one it does nothing.
 */
#include "game/vehicles/USR_AICar.h"

#include "engine/core/GameObject.h"
#include "game/vehicles/VehicleController.h"

namespace game {

KV_REGISTER_COMPONENT(USR_AICar);

void USR_AICar::Reflect(engine::Reflector<USR_AICar>& r) {
    r.field("maxFullSpeed", &USR_AICar::maxFullSpeed).method("ResetSpeed", &USR_AICar::ResetSpeed);
}

void USR_AICar::ResetSpeed() {
    // The controller's limit is in m/s: 50 km/h becomes about 13.9.
    if (auto* car = gameObject().GetComponent<VehicleController>()) car->maxSpeedForward = maxFullSpeed * 1000 / 3600;
}

}  // namespace game
