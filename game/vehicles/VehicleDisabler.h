#pragma once
// Parks its car when the scene starts: no driving, no engine sound, a kinematic body, no input and
// no collision damage (its colliders stay on).
#include "engine/core/Component.h"

namespace game {

class VehicleDisabler : public engine::Component {
    KV_COMPONENT(VehicleDisabler, engine::Component)
public:
    static void Reflect(engine::Reflector<VehicleDisabler>& r);
    void Start() override;
};

}  // namespace game
