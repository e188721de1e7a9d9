#pragma once
// A light raycast wheel of the simple player car: a ray down from the wheel finds the ground, and a
// spring with a damper (and a pull against the car's sideways drift) pushes the car's body at the hit
// point. Its visual wheel sits on the ground, or hangs at full travel in the air.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {
class Rigidbody;
}

namespace game {

class RaycastWheelSimple : public engine::Component {
    KV_COMPONENT(RaycastWheelSimple, engine::Component)
public:
    static void Reflect(engine::Reflector<RaycastWheelSimple>& r);

    void Awake() override;
    void FixedUpdate() override;

    bool IsGrounded() const { return grounded; }

    engine::Ref<engine::Transform> graphic;
    float mass = 1;
    float radius = 1;
    float maxSuspension = 0.2f;
    float spring = 100;
    float damper = 0;
    float wheelAngle = 0;
    float contactPatchArea = 0;
    float circumference = 0;  ///< 2 pi radius, taken when created
    engine::Ref<engine::Rigidbody> parent;
    bool grounded = false;
};

}  // namespace game
