#pragma once
// The keyboard test car: the engine's own "Vertical" axis pushes it along its forward, "Horizontal"
// turns its front wheels.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Controller : public engine::Component {
    KV_COMPONENT(Controller, engine::Component)
public:
    static void Reflect(engine::Reflector<Controller>& r);

    void Start() override;
    void FixedUpdate() override;

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Transform> FL, FR, BL, BR;
    float torque = 100;
    float maxAngle = 30;
};

}  // namespace game
