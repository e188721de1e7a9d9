#pragma once
// A heavier raycast wheel with a slip-based tyre: a ray down from the wheel finds the ground; the
// spring and damper hold the car up, and forward and sideways friction, each falling from its grip to
// its slip friction as the tyre slips, push the car's body at the wheel. A slip divisor of 0 is
// reported when the scene loads and its slip term counts as nothing.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Rigidbody;
}

namespace game {

class RaycastWheel : public engine::Component {
    KV_COMPONENT(RaycastWheel, engine::Component)
public:
    static void Reflect(engine::Reflector<RaycastWheel>& r);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    bool IsGrounded() const { return grounded; }

    engine::Ref<engine::Transform> graphic;
    float mass = 1;
    float wheelRadius = 0.5f;
    float suspensionRange = 0.1f;
    float suspensionForce = 0;
    float suspensionDamp = 0;
    float compressionFrictionFactor = 0;
    float sidewaysFriction = 0;
    float sidewaysDamp = 0;
    float sidewaysSlipVelocity = 0;
    float sidewaysSlipForce = 0;
    float sidewaysSlipFriction = 0;
    float sidewaysStiffnessFactor = 0;
    float forwardFriction = 0;
    float forwardSlipVelocity = 0;
    float forwardSlipForce = 0;
    float forwardSlipFriction = 0;
    float forwardStiffnessFactor = 0;
    float frictionSmoothing = 1;
    float usedSideFriction = 0;
    float usedForwardFriction = 0;
    float sideSlip = 0;
    float forwardSlip = 0;
    bool driven = false;
    bool brake = false;
    bool skidbrake = false;
    float speed = 0;
    engine::RaycastHit hit;
    engine::Ref<engine::Rigidbody> parent;
    float wheelCircumference = 0;
    bool grounded = false;

private:
    struct Friction {
        float grip, slipFriction;
    };
    // The friction of one direction for its last slip, the load's share of it, and its smoothing.
    float FrictionFor(Friction f, float slip, float compression, float used, float step) const;
    void ApplyGround(engine::Rigidbody& body, float step);
};

}  // namespace game
