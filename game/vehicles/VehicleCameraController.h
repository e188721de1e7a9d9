#pragma once
// The car camera. The vehicles work completes it; the world manager steps its camera mode.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class VehicleCameraController : public engine::Component {
    KV_COMPONENT(VehicleCameraController, engine::Component)
public:
    static void Reflect(engine::Reflector<VehicleCameraController>& r);
    // While enabled: the next camera mode, wrapping to the first after the last.
    void NextCameraMode();

    engine::Ref<engine::Transform> target;
    int cameraModeCount = 3;
    int cameraMode = 0;
};

}  // namespace game
