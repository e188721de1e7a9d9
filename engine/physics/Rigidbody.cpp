/*
 * Bridges the component to its Bullet body. Enabling and disabling go through PhysicsSystem, while
 * velocities, forces and sleep act directly on body_. Where there is no body, getters return zero
 * and mutators do nothing; the mutators that drive Bullet also ignore kinematic bodies. The
 * relative variants rotate their input to world space and explosions work out a push, then both
 * hand over to AddForce or AddTorque, which convert the mode and wake the body. MovePosition and
 * MoveRotation only record a target.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

KV_ENUM_VALUES(ForceMode, {"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5});
KV_ENUM_VALUES(RigidbodyConstraints, {"None", 0}, {"FreezePositionX", 2}, {"FreezePositionY", 4},
               {"FreezePositionZ", 8}, {"FreezeRotationX", 16}, {"FreezeRotationY", 32}, {"FreezeRotationZ", 64},
               {"FreezePosition", 14}, {"FreezeRotation", 112}, {"FreezeAll", 126});

KV_REGISTER_COMPONENT(Rigidbody);

namespace {
// Null once the engine is gone, so a component destroyed or disabled after it skips the physics
// calls instead of reaching a dead system.
PhysicsSystem* System() {
    return Engine::Exists() ? Engine::Get().system<PhysicsSystem>() : nullptr;
}
}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() {
    // A negative slot_ skips the removal, so a body that was never enabled does not touch the
    // physics system here.
    if (slot_ >= 0)
        if (PhysicsSystem* sys = System()) sys->RemoveBody(*this);
}

void Rigidbody::Reflect(Reflector<Rigidbody>& r) {
    // Velocities are reflected as properties, so a write passes through the setters and is dropped
    // while there is no body or it is kinematic. "sleeping" has no setter and is read-only.
    r.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints)
        .field("centerOfMass", &Rigidbody::centerOfMass)
        .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
        .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity)
        .property("sleeping", &Rigidbody::IsSleeping)
        .method("Sleep", &Rigidbody::Sleep)
        .method("WakeUp", &Rigidbody::WakeUp)
        .method("ResetInertiaTensor", &Rigidbody::ResetInertiaTensor);
}

void Rigidbody::OnEnable() {
    if (PhysicsSystem* sys = System()) sys->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsSystem* sys = System()) sys->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
    OnDisable();
}

Vec3 Rigidbody::velocity() const {
    return body_ ? FromBt(body_->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::setVelocity(const Vec3& v) {
    if (!body_ || isKinematic) return;
    // The product is per axis: with a linear factor of (1, 0, 1), a requested (3, 4, 5) becomes
    // (3, 0, 5).
    body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
    body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? FromBt(body_->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (!body_ || isKinematic) return;
    body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
    body_->activate(true);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    // Uses the transform rather than body_, so it also answers without a body, but can differ from
    // Bullet's centre of mass until the pose is written back.
    return transform().TransformPoint(centerOfMass);
}
Vec3 Rigidbody::position() const {
    return transform().position();
}
Quat Rigidbody::rotation() const {
    return transform().rotation();
}

bool Rigidbody::IsSimulated() const {
    PhysicsSystem* sys = System();
    return sys && sys->Simulates(*this);
}

bool Rigidbody::IsSleeping() const {
    if (!body_ || isKinematic) return false;
    // Bullet has a separate state for bodies that merely want to sleep; those still count as awake
    // here.
    return body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!body_ || isKinematic) return;
    // Written straight to Bullet because setVelocity would wake the body again. Clearing both
    // velocities keeps old motion from resuming on waking.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body_ && !isKinematic) body_->activate(true);
}

namespace {
// Forces and impulses as Bullet takes them: Acceleration and VelocityChange are scaled by the mass.
btVector3 Scaled(const Vec3& v, ForceMode mode, float mass) {
    // Bullet divides by mass when it applies a force, so multiplying first cancels it. With mass
    // 2, an Acceleration of 3 becomes a force of 6, which yields 3 again.
    bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    return ToBt(massFree ? v * mass : v);
}
bool IsImpulse(ForceMode mode) {
    return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
}
}  // namespace

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!body_ || isKinematic) return;
    btVector3 f = Scaled(force, mode, mass);
    // An impulse changes the velocity at once; a force is accumulated and takes effect over the
    // step.
    if (IsImpulse(mode))
        body_->applyCentralImpulse(f);
    else
        body_->applyCentralForce(f);
    // Bullet does not integrate a sleeping body, so without this the push would not move it.
    body_->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!body_ || isKinematic) return;
    btVector3 t = ToBt(torque);
    bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    if (massFree) {
        // Angular acceleration given directly: turn it into torque through the inertia tensor.
        btMatrix3x3 inertia = body_->getInvInertiaTensorWorld().inverse();
        // Torque is inertia times angular acceleration: with an inverse inertia of 0.5 about an
        // axis, an acceleration of 3 needs a torque of 6. For VelocityChange the same product is
        // the angular impulse.
        t = inertia * t;
    }
    if (IsImpulse(mode))
        body_->applyTorqueImpulse(t);
    else
        body_->applyTorque(t);
    body_->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (!body_ || isKinematic) return;
    btVector3 f = Scaled(force, mode, mass);
    // Bullet wants the arm from the centre of mass, in world axes. A zero arm gives no spin.
    btVector3 rel = ToBt(position) - body_->getCenterOfMassPosition();
    if (IsImpulse(mode))
        body_->applyImpulse(f, rel);
    else
        body_->applyForce(f, rel);
    body_->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!body_ || isKinematic) return;
    Vec3 centre = position - Vec3(0, upwardsModifier, 0);
    Vec3 target = FromBt(body_->getCenterOfMassPosition());
    Vec3 offset = target - centre;
    float distance = glm::length(offset);
    // A radius of 0 or less has no cut-off, and the falloff below then stays at 1.
    if (radius > 0 && distance > radius) return;
    // At the centre itself the push goes straight up.
    Vec3 dir = distance > 1e-5f ? offset / distance : Vec3(0, 1, 0);
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // With force 100, radius 10 and the body 4 from the lowered centre, the falloff is 0.6 and the
    // push 60. AddForce then applies the mode, so Acceleration still scales by mass.
    AddForce(dir * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vec3& p) {
    // A later call replaces an earlier target; the flag tells a pending target from the default
    // zero vector.
    movePosition_ = p;
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(const Quat& q) {
    // Normalized so that a slightly drifted quaternion is still a pure rotation. The input must
    // not have zero length.
    moveRotation_ = glm::normalize(q);
    hasMoveRotation_ = true;
}

void Rigidbody::ResetInertiaTensor() {
    if (PhysicsSystem* sys = System()) sys->CommitBody(*this);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
    if (!body_) return Vec3(0);
    const Vec3 arm = worldPoint - FromBt(body_->getCenterOfMassPosition());
    // With a spin of (0, 2, 0) and an arm of (1, 0, 0), the cross product adds (0, 0, -2).
    return velocity() + glm::cross(angularVelocity(), arm);
}

// The body's own axes as Bullet holds them this step (the transform catches up after the step).
void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) {
    // AddForce checks for a body too, but the rotation is read before that call.
    if (!body_) return;
    AddForce(FromBt(body_->getWorldTransform().getRotation()) * force, mode);
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) {
    if (!body_) return;
    AddTorque(FromBt(body_->getWorldTransform().getRotation()) * torque, mode);
}

}  // namespace engine
