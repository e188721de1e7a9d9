/*
 * Keeps the number of the current camera mode and steps it on request.
 */
#include "game/vehicles/VehicleCameraController.h"

namespace game {

KV_REGISTER_COMPONENT(VehicleCameraController);

void VehicleCameraController::Reflect(engine::Reflector<VehicleCameraController>& r) {
    r.field("target", &VehicleCameraController::target)
        .field("cameraModeCount", &VehicleCameraController::cameraModeCount)
        .field("cameraMode", &VehicleCameraController::cameraMode)
        .method("NextCameraMode", &VehicleCameraController::NextCameraMode);
}

void VehicleCameraController::NextCameraMode() {
    // The count is tested because a remainder by 0 is undefined.
    if (!enabled() || cameraModeCount <= 0) return;
    // With three modes the number runs 0, 1, 2 and back to 0.
    cameraMode = (cameraMode + 1) % cameraModeCount;
}

}  // namespace game
