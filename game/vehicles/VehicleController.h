#pragma once
// The vehicle-physics controller of a car: enabled while driven. The vehicles work completes it; the
// world manager reads its speed and whether it is wrecked.
#include "engine/core/Component.h"

namespace game {

class VehicleController : public engine::Component {
    KV_COMPONENT(VehicleController, engine::Component)
public:
    static void Reflect(engine::Reflector<VehicleController>& r);
    // The car's speed in metres per second (0 without a rigid body).
    float SpeedMs() const;

    bool BrokenFlag = false;
};

}  // namespace game
