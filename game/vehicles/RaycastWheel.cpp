/*
 * Each physics step casts a ray down from the wheel, hands the hit to the tyre and spring code,
 * then places and turns the visual wheel. The tyre carries state between steps: the friction used
 * and the slip measured in one step are the inputs of the next. The forward speed is also measured
 * last, so the forces of a step work with the speed stored by the step before. Start has to find
 * the body and the circumference before the steps can push the car or spin the wheel.
 */
#include "game/vehicles/RaycastWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/CarDataCheck.h"

namespace game {

KV_REGISTER_COMPONENT(RaycastWheel);

// Besides the tuning values this lists results of the step, such as the slips, the used frictions
// and `speed`. A value set for one of these only seeds the first step that reads it and is then
// overwritten.
void RaycastWheel::Reflect(engine::Reflector<RaycastWheel>& r) {
    r.field("graphic", &RaycastWheel::graphic)
        .field("mass", &RaycastWheel::mass)
        .field("wheelRadius", &RaycastWheel::wheelRadius)
        .field("suspensionRange", &RaycastWheel::suspensionRange)
        .field("suspensionForce", &RaycastWheel::suspensionForce)
        .field("suspensionDamp", &RaycastWheel::suspensionDamp)
        .field("compressionFrictionFactor", &RaycastWheel::compressionFrictionFactor)
        .field("sidewaysFriction", &RaycastWheel::sidewaysFriction)
        .field("sidewaysDamp", &RaycastWheel::sidewaysDamp)
        .field("sidewaysSlipVelocity", &RaycastWheel::sidewaysSlipVelocity)
        .field("sidewaysSlipForce", &RaycastWheel::sidewaysSlipForce)
        .field("sidewaysSlipFriction", &RaycastWheel::sidewaysSlipFriction)
        .field("sidewaysStiffnessFactor", &RaycastWheel::sidewaysStiffnessFactor)
        .field("forwardFriction", &RaycastWheel::forwardFriction)
        .field("forwardSlipVelocity", &RaycastWheel::forwardSlipVelocity)
        .field("forwardSlipForce", &RaycastWheel::forwardSlipForce)
        .field("forwardSlipFriction", &RaycastWheel::forwardSlipFriction)
        .field("forwardStiffnessFactor", &RaycastWheel::forwardStiffnessFactor)
        .field("frictionSmoothing", &RaycastWheel::frictionSmoothing)
        .field("usedSideFriction", &RaycastWheel::usedSideFriction)
        .field("usedForwardFriction", &RaycastWheel::usedForwardFriction)
        .field("sideSlip", &RaycastWheel::sideSlip)
        .field("forwardSlip", &RaycastWheel::forwardSlip)
        .field("driven", &RaycastWheel::driven)
        .field("brake", &RaycastWheel::brake)
        .field("skidbrake", &RaycastWheel::skidbrake)
        .field("speed", &RaycastWheel::speed)
        .property("IsGrounded", &RaycastWheel::IsGrounded);
}

// The numbers the tyre divides by are checked once, as the scene loads.
void RaycastWheel::Awake() {
    // The radius is a divisor only by way of the circumference. The other divisors, the ray's
    // reach and `frictionSmoothing`, are tested where they are used.
    CarDataCheck::Usable(*this, "RaycastWheel", "wheelRadius", wheelRadius);
    CarDataCheck::Usable(*this, "RaycastWheel", "forwardSlipVelocity", forwardSlipVelocity);
    CarDataCheck::Usable(*this, "RaycastWheel", "forwardSlipForce", forwardSlipForce);
    CarDataCheck::Usable(*this, "RaycastWheel", "sidewaysSlipVelocity", sidewaysSlipVelocity);
    CarDataCheck::Usable(*this, "RaycastWheel", "sidewaysSlipForce", sidewaysSlipForce);
}

void RaycastWheel::Start() {
    const engine::Transform* root = transform().root();
    // Without a root or a body on it the reference stays empty: the visual wheel still follows the
    // ground, but no force is applied and the speed stays 0.
    parent = engine::Ref<engine::Rigidbody>(root ? root->gameObject().GetComponent<engine::Rigidbody>() : nullptr);
    // Taken once, so a later change of `wheelRadius` moves the ray and the visual wheel but not
    // the spin rate.
    wheelCircumference = 2 * engine::math::kPi * wheelRadius;
}

float RaycastWheel::FrictionFor(Friction f, float slip, float compression, float used, float step) const {
    // Squaring drops the slip's sign and keeps the grip high for small slips; from a slip of 1 on,
    // the slip friction holds. With grip 10, slip friction 4 and slip 0.5 this gives 10 - 6 * 0.25
    // = 8.5.
    float friction = f.grip + (f.slipFriction - f.grip) * std::min(slip * slip, 1.0f);
    // A factor of 0 ignores the load and 1 scales the friction fully by compression. At factor 0.5
    // and compression 0.4, 8.5 becomes 8.5 + 0.5 * (3.4 - 8.5) = 5.95.
    friction += std::clamp(compressionFrictionFactor, 0.0f, 1.0f) * (compression * friction - friction);
    // Moves from the last used friction by a share of the way: a step of 0.02 with smoothing 0.1
    // covers a fifth. The clamp stops a step longer than the smoothing time from overshooting.
    if (frictionSmoothing > 0) friction = used + (friction - used) * std::clamp(step / frictionSmoothing, 0.0f, 1.0f);
    return friction;
}

void RaycastWheel::ApplyGround(engine::Rigidbody& body, float step) {
    const engine::Transform& t = transform();
    const float reach = suspensionRange + wheelRadius;
    // In the wheel's own axes z runs along the rolling direction, x sideways and y along the
    // suspension. The velocity is that of the contact point, so the body's rotation counts too.
    const engine::Vec3 v = t.InverseTransformDirection(body.GetPointVelocity(hit.point));
    // Runs from 0 with the ground at the end of the ray to 1 at the wheel's position. With reach
    // 0.6 and a hit at 0.5 it is about 0.17.
    const float compression = reach > 0 ? 1 - hit.distance / reach : 0.0f;

    // Has to come before `forwardSlip` is written below, because the friction follows from the
    // slip of the previous step.
    usedForwardFriction =
        FrictionFor({forwardFriction, forwardSlipFriction}, forwardSlip, compression, usedForwardFriction, step);
    const float s = v.z - speed;
    const engine::Vec3 forwardForce = t.TransformDirection({0, 0, -s}) * usedForwardFriction;
    const float forwardPush = glm::length(forwardForce);
    // Blends two measures of slip: stiffness 0 takes the force's share of `forwardSlipForce`, 1
    // takes the speed difference over `forwardSlipVelocity`. Shares of 0.5 and 0.25 at stiffness
    // 0.5 give 0.375.
    forwardSlip = CarDataCheck::DivideOrZero(forwardPush, forwardSlipForce) +
                  (CarDataCheck::DivideOrZero(s, forwardSlipVelocity) -
                   CarDataCheck::DivideOrZero(forwardPush, forwardSlipForce)) *
                      std::clamp(forwardStiffnessFactor, 0.0f, 1.0f);

    // The same order as for the forward direction: friction from the old slip first, then the new
    // slip from the resulting force.
    usedSideFriction =
        FrictionFor({sidewaysFriction, sidewaysSlipFriction}, sideSlip, compression, usedSideFriction, step);
    const engine::Vec3 sideForce = t.TransformDirection({-v.x, 0, 0}) * usedSideFriction;
    const float sidePush = glm::length(sideForce);
    sideSlip = CarDataCheck::DivideOrZero(sidePush, sidewaysSlipForce) +
               (CarDataCheck::DivideOrZero(v.x, sidewaysSlipVelocity) -
                CarDataCheck::DivideOrZero(sidePush, sidewaysSlipForce)) *
                   std::clamp(sidewaysStiffnessFactor, 0.0f, 1.0f);

    // The spring pushes along the wheel's up axis in proportion to compression, and the damper
    // works against the velocity on that axis. The local parts are turned into world space before
    // they are summed.
    const engine::Vec3 force = t.up() * (suspensionForce * compression) -
                               t.TransformDirection({0, v.y, 0}) * suspensionDamp - forwardForce + sideForce -
                               t.TransformDirection({v.x, 0, 0}) * sidewaysDamp;
    // The force acts at the wheel's position, not at the hit point where the velocity was read;
    // this point decides how much the force also turns the body.
    body.AddForceAtPosition(force, t.position());
}

void RaycastWheel::FixedUpdate() {
    const float step = engine::Time::deltaTime();
    if (step <= 0) return;
    const engine::Transform& t = transform();
    const engine::Vec3 down = -t.up();
    const float reach = suspensionRange + wheelRadius;
    engine::Rigidbody* body = parent.get();
    const engine::Transform* root = t.root();
    // The hit is kept in the member because ApplyGround reads its point and distance. A reach of 0
    // or less casts no ray and counts as in the air.
    bool onGround = reach > 0 && engine::Physics::Raycast(t.position(), down, hit, reach);
    // The car's own body is no ground.
    if (onGround && hit.transform && root && hit.transform->root() == root) onGround = false;
    engine::Transform* visual = graphic.get();
    if (onGround) {
        if (body) ApplyGround(*body, step);
        // The wheel's centre sits one radius above the contact: a hit at 0.55 with radius 0.5 puts
        // it 0.05 below the mount.
        if (visual) visual->setPosition(t.position() + down * (hit.distance - wheelRadius));
    } else if (visual) {
        visual->setPosition(t.position() + down * suspensionRange);
    }
    // The body's speed along the wheel, signed: as a length it would read a car rolling backwards as
    // one rolling forwards, and the forward friction would push it ever faster backwards.
    speed = body ? glm::dot(body->velocity(), t.forward()) : 0.0f;
    // Distance rolled over circumference, in degrees: 0.02 s at 10 m/s with a circumference of
    // 3.14 turns about 23 degrees. Rotate adds this to the turn so far.
    const float turn = CarDataCheck::DivideOrZero(step * speed, wheelCircumference) * 360;
    if (visual) visual->Rotate({turn, 0, 0});
}

}  // namespace game
