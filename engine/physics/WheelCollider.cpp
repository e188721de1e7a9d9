/*
 * Simulates a wheel as a ray cast and a spinning disc instead of a collision shape. Enabling it
 * adds it to the physics system, and each Simulate call updates the spin from motor and brake,
 * finds the ground, works out the suspension load and turns that load into limits for the tyre
 * forces. The results stay in the wheel for GetWorldPose, GetGroundHit and rpm to read.
 * Compression and the grounded flag carry over between steps, because the damper needs the
 * previous values.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

KV_REGISTER_COMPONENT(WheelCollider);

namespace {
PhysicsSystem* System() {
    return Engine::Exists() ? Engine::Get().system<PhysicsSystem>() : nullptr;
}
float Sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}
}  // namespace

void WheelCollider::Reflect(Reflector<WheelCollider>& r) {
    r.field("center", &WheelCollider::center)
        .field("radius", &WheelCollider::radius)
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .field("suspensionSpring", &WheelCollider::suspensionSpring)
        .field("mass", &WheelCollider::mass)
        .field("motorTorque", &WheelCollider::motorTorque)
        .field("brakeTorque", &WheelCollider::brakeTorque)
        .field("steerAngle", &WheelCollider::steerAngle)
        .field("forwardGrip", &WheelCollider::forwardGrip)
        .field("sidewaysGrip", &WheelCollider::sidewaysGrip)
        .property("rpm", &WheelCollider::rpm)
        .property("isGrounded", &WheelCollider::isGrounded);
}

// The ground is found by a ray, so there is no Bullet shape to build.
std::unique_ptr<btCollisionShape> WheelCollider::CreateShape(const Vec3&) const {
    return nullptr;
}

void WheelCollider::OnEnable() {
    Collider::OnEnable();
    if (PhysicsSystem* sys = System()) sys->AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (PhysicsSystem* sys = System()) sys->RemoveWheel(*this);
    Collider::OnDisable();
    // Drops the last contact so a disabled wheel reports no ground, and its first step after
    // enabling starts without an old compression.
    Unground();
}

// Lets the suspension hang at full travel. The spin is left alone, so a wheel in the air keeps
// turning.
void WheelCollider::Unground() {
    grounded_ = false;
    compression_ = 0;
    suspensionLength_ = std::max(suspensionDistance, 0.0f);
    hit_ = WheelHit{};
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    float length = grounded_ ? suspensionLength_ : std::max(suspensionDistance, 0.0f);
    position = t.TransformPoint(center) - t.up() * length;
    // Steering comes before spin in the product, so the wheel turns about its already steered
    // axle.
    rotation = t.rotation() * math::AngleAxis(steerAngle, math::Up()) *
               math::AngleAxis(spinAngle_ * math::kRad2Deg, math::Right());
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::Simulate(PhysicsSystem& physics, float dt) {
    const Transform& t = transform();
    float r = std::max(radius, 0.01f);
    float travel = std::max(suspensionDistance, 0.0f);
    // Inertia of a solid disc, half m r squared: 20 kg at 0.5 m gives 2.5 kg m². The lower limits
    // on mass and radius keep the divisions below finite.
    float inertia = 0.5f * std::max(mass, 0.01f) * r * r;
    Rigidbody* rb = attachedRigidbody();
    Vec3 up = t.up();
    Vec3 origin = t.TransformPoint(center);

    // The wheel's own spin: the motor drives it, the brake holds it.
    spin_ += motorTorque / inertia * dt;
    float brakeStep = std::max(brakeTorque, 0.0f) / inertia * dt;
    // The brake can stop the wheel but not reverse it: with a step of 5, a spin of 3 becomes 0 and
    // -8 becomes -3.
    spin_ = std::abs(spin_) <= brakeStep ? 0.0f : spin_ - Sign(spin_) * brakeStep;

    RaycastHit ground;
    // The ray reaches the bottom of the tyre at full travel. On a miss the wheel only spins on and
    // no force is applied.
    if (!physics.WheelRay(origin, -up, travel + r, rb, ground)) {
        Unground();
        spinAngle_ = std::fmod(spinAngle_ + spin_ * dt, 2 * math::kPi);
        return;
    }
    // With radius 0.5 and travel 0.3, a hit at 0.7 gives length 0.2 and compression 0.1. Hits
    // nearer than the radius count as full compression.
    float length = std::clamp(ground.distance - r, 0.0f, travel);
    float compression = travel - length;
    // Must read grounded_ and compression_ before they are overwritten below. On the landing step
    // the speed is taken as 0, otherwise the jump from no compression would give a large damper
    // kick.
    float compressionSpeed = grounded_ ? (compression - compression_) / dt : 0.0f;
    grounded_ = true;
    compression_ = compression;
    suspensionLength_ = length;
    // A fast rebound can make the damper term outweigh the spring; the floor at 0 keeps the
    // suspension from pulling the body down.
    float load = std::max(0.0f, suspensionSpring.spring * compression + suspensionSpring.damper * compressionSpeed);

    Vec3 n = ground.normal;
    Quat wheelRotation = t.rotation() * math::AngleAxis(steerAngle, math::Up());
    Vec3 forward = wheelRotation * math::Forward();
    // Removes the part along the normal, so drive and slip are measured in the ground's plane.
    forward -= n * glm::dot(forward, n);
    forward = glm::length(forward) > 1e-5f ? glm::normalize(forward) : math::Forward();
    Vec3 side = glm::cross(n, forward);

    hit_ = WheelHit{};
    hit_.point = ground.point;
    hit_.normal = n;
    hit_.forwardDir = forward;
    hit_.sidewaysDir = side;
    hit_.force = load;
    hit_.collider = ground.collider;

    bool drivesBody = rb && !rb->isKinematic && rb->body();
    Vec3 contactVelocity(0);
    if (drivesBody) {
        Vec3 w = rb->angularVelocity();
        // Velocity of the body at the contact point, its rotation included. Without a dynamic body
        // it stays zero.
        contactVelocity = rb->velocity() + glm::cross(w, ground.point - rb->worldCenterOfMass());
    }
    float vLong = glm::dot(contactVelocity, forward);
    float vLat = glm::dot(contactVelocity, side);

    // Rolling: the tyre pushes until the wheel surface moves with the ground, within its grip.
    float maxLong = std::max(forwardGrip, 0.0f) * load;
    // The force that would end the slip in one step. With r 0.5, inertia 2.5, dt 0.02, spin 10 and
    // ground speed 4 it is 500 N, and the reaction below lowers the spin to 8, which rolls at
    // exactly 4.
    float fx = (spin_ * r - vLong) * inertia / (r * r * dt);
    fx = std::clamp(fx, -maxLong, maxLong);
    spin_ -= fx * r * dt / inertia;
    // Measured after the reaction, so slip remains only where grip limited the force. The 0.1
    // floor avoids dividing by zero at rest.
    hit_.forwardSlip = (spin_ * r - vLong) / std::max(std::abs(vLong), 0.1f);
    hit_.sidewaysSlip = vLat / std::max(std::abs(vLong), 0.1f);
    spinAngle_ = std::fmod(spinAngle_ + spin_ * dt, 2 * math::kPi);
    if (!drivesBody) return;

    // Grip across the tyre: cancel this wheel's share of the sideways speed, within its grip.
    float share = rb->mass / static_cast<float>(std::max(physics.WheelsOnBody(*rb), 1));
    float maxLat = std::max(sidewaysGrip, 0.0f) * load;
    // A 1200 kg body on 4 wheels gives a share of 300 kg; sliding at 0.5 m/s with dt 0.02 asks for
    // -7500 N, cut to maxLat.
    float fy = std::clamp(-vLat * share / dt, -maxLat, maxLat);
    Vec3 force = n * load + forward * fx + side * fy;
    rb->AddForceAtPosition(force, ground.point, ForceMode::Force);
}

}  // namespace engine
