#include "game/vehicles/VehicleController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace game {

KV_REGISTER_COMPONENT(VehicleController);

void VehicleController::Reflect(engine::Reflector<VehicleController>& r) {
    r.field("BrokenFlag", &VehicleController::BrokenFlag);
}

float VehicleController::SpeedMs() const {
    const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    return body ? glm::length(body->velocity()) : 0.0f;
}

}  // namespace game
