/*
 * Each physics step finds the ground by a ray, records whether there was a hit, pushes the body if
 * there is one and places the visual wheel. Apart from the grounded flag no result is carried into
 * the next step. Awake supplies the body; without it the wheel still reports contact and moves its
 * visual.
 */
#include "game/vehicles/RaycastWheelSimple.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/CarDataCheck.h"

namespace game {

KV_REGISTER_COMPONENT(RaycastWheelSimple);

void RaycastWheelSimple::Reflect(engine::Reflector<RaycastWheelSimple>& r) {
    r.field("graphic", &RaycastWheelSimple::graphic)
        .field("mass", &RaycastWheelSimple::mass)
        .field("radius", &RaycastWheelSimple::radius)
        .field("maxSuspension", &RaycastWheelSimple::maxSuspension)
        .field("spring", &RaycastWheelSimple::spring)
        .field("damper", &RaycastWheelSimple::damper)
        .field("wheelAngle", &RaycastWheelSimple::wheelAngle)
        .field("contactPatchArea", &RaycastWheelSimple::contactPatchArea)
        .property("IsGrounded", &RaycastWheelSimple::IsGrounded);
}

void RaycastWheelSimple::Awake() {
    // Not refreshed later, so a radius changed afterwards leaves this value behind.
    circumference = 2 * engine::math::kPi * radius;
    CarDataCheck::Usable(*this, "RaycastWheelSimple", "radius", radius);
    const engine::Transform* root = transform().root();
    parent = engine::Ref<engine::Rigidbody>(root ? root->gameObject().GetComponent<engine::Rigidbody>() : nullptr);
}

void RaycastWheelSimple::FixedUpdate() {
    // Cleared first, so the early return below leaves the wheel reported as in the air.
    grounded = false;
    const engine::Transform& t = transform();
    const engine::Vec3 down = -t.up();
    const float reach = radius + maxSuspension;
    engine::RaycastHit hit;
    engine::Transform* visual = graphic.get();
    // Written as a negated test so that a NaN reach is refused as well as one of 0 or less.
    if (!(reach > 0) || !engine::Physics::Raycast(t.position(), down, hit, reach)) {
        if (visual) visual->setPosition(t.position() + down * maxSuspension);
        return;
    }
    grounded = true;
    if (engine::Rigidbody* body = parent.get()) {
        const engine::Vec3 v = body->GetPointVelocity(hit.point);
        const engine::Vec3 up = t.up();
        // The test above keeps the divisor positive. With reach 1.2 and a hit at 0.9 this is 0.25,
        // so a spring of 100 pushes with 25.
        const float compression = 1 - hit.distance / reach;
        const float sideways = body->transform().InverseTransformDirection(v).x;
        // The damper works on the velocity along the wheel's up axis: it adds push while the body
        // sinks and takes some away while it rises.
        const engine::Vec3 force = up * (spring * compression) - up * (damper * glm::dot(v, up)) + t.right() * sideways;
        body->AddForceAtPosition(force, hit.point);
    }
    if (visual) visual->setPosition(t.position() + down * (hit.distance - radius));
}

}  // namespace game
