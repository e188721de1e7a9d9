#include "engine/physics/CharacterJoint.h"

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

KV_REGISTER_COMPONENT(CharacterJoint);

namespace {
PhysicsSystem* System() {
    return Engine::Exists() ? Engine::Get().system<PhysicsSystem>() : nullptr;
}

// A right-handed frame with X along the twist axis and Y along the swing axis.
btMatrix3x3 JointBasis(const Vec3& axis, const Vec3& swingAxis) {
    Vec3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(1, 0, 0);
    Vec3 y = swingAxis - x * glm::dot(swingAxis, x);
    if (glm::length(y) < 1e-6f) y = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    y = glm::normalize(y - x * glm::dot(y, x));
    Vec3 z = glm::cross(x, y);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}
}  // namespace

CharacterJoint::CharacterJoint() = default;
CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::Reflect(Reflector<CharacterJoint>& r) {
    r.field("connectedBody", &CharacterJoint::connectedBody)
        .field("anchor", &CharacterJoint::anchor)
        .field("axis", &CharacterJoint::axis)
        .field("swingAxis", &CharacterJoint::swingAxis)
        .field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .field("swing1Limit", &CharacterJoint::swing1Limit)
        .field("swing2Limit", &CharacterJoint::swing2Limit);
}

void CharacterJoint::OnEnable() {
    if (PhysicsSystem* sys = System()) sys->AddJoint(*this);
}

void CharacterJoint::OnDisable() {
    if (PhysicsSystem* sys = System()) sys->RemoveJoint(*this);
}

void CharacterJoint::OnDestroy() {
    OnDisable();
}

bool CharacterJoint::Uses(const btRigidBody* body) const {
    return constraint_ && body && (builtA_ == body || builtB_ == body);
}

uint64_t CharacterJoint::SettingsKey() const {
    float values[] = {anchor.x,
                      anchor.y,
                      anchor.z,
                      axis.x,
                      axis.y,
                      axis.z,
                      swingAxis.x,
                      swingAxis.y,
                      swingAxis.z,
                      lowTwistLimit.limit,
                      highTwistLimit.limit,
                      swing1Limit.limit,
                      swing2Limit.limit};
    uint64_t h = 1469598103934665603ull;
    for (float v : values) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof(bits));
        h = (h ^ bits) * 1099511628211ull;
    }
    return h ^ (static_cast<uint64_t>(connectedBody.slot) << 40) ^ connectedBody.generation;
}

void CharacterJoint::DestroyConstraint(btDiscreteDynamicsWorld& world) {
    if (!constraint_) return;
    // A body held still by the joint may be asleep: let it move on its own again.
    constraint_->getRigidBodyA().activate(true);
    constraint_->getRigidBodyB().activate(true);
    world.removeConstraint(constraint_.get());
    constraint_.reset();
    builtA_ = builtB_ = nullptr;
}

void CharacterJoint::EnsureConstraint(btDiscreteDynamicsWorld& world) {
    Rigidbody* own = GetComponent<Rigidbody>();
    Rigidbody* other = connectedBody.get();
    const btRigidBody* a = own ? own->body() : nullptr;
    const btRigidBody* b = other ? other->body() : nullptr;
    if (constraint_ && a == builtA_ && b == builtB_ && SettingsKey() == builtKey_) return;
    DestroyConstraint(world);
    if (!own) {
        if (!warnedNoBody_) LogError("CharacterJoint on '{}' needs a Rigidbody on its object", gameObject().path());
        warnedNoBody_ = true;
        return;
    }
    if (!a) return;  // the body is not in the world yet
    if (other && !b) return;
    // A connected body that was destroyed leaves the joint holding nothing (not pinned to the world).
    if (!other && connectedBody.slot != 0) return;

    // The joint frame in world space, at the anchor, from the twist and swing axes.
    const Transform& t = transform();
    btTransform jointWorld(btMatrix3x3(ToBt(t.rotation())) * JointBasis(axis, swingAxis),
                           ToBt(t.TransformPoint(anchor)));
    // Bullet twists symmetrically: centre its range between the low and high limits.
    float low = std::min(lowTwistLimit.limit, highTwistLimit.limit);
    float high = std::max(lowTwistLimit.limit, highTwistLimit.limit);
    float mid = (low + high) * 0.5f * math::kDeg2Rad;
    float twistSpan = (high - low) * 0.5f * math::kDeg2Rad;
    btTransform centreTwist(btQuaternion(btVector3(1, 0, 0), mid));
    btRigidBody* bodyA = own->body();
    btTransform frameA = bodyA->getWorldTransform().inverse() * jointWorld * centreTwist;
    btRigidBody& bodyB = other ? *other->body() : btTypedConstraint::getFixedBody();
    btTransform frameB = bodyB.getWorldTransform().inverse() * jointWorld;
    constraint_ = std::make_unique<btConeTwistConstraint>(*bodyA, bodyB, frameA, frameB);
    // Bullet's first swing span turns about the frame's Z axis, the second about its Y (swing) axis.
    float swing1 = std::clamp(std::abs(swing1Limit.limit), 0.0f, 177.0f) * math::kDeg2Rad;
    float swing2 = std::clamp(std::abs(swing2Limit.limit), 0.0f, 177.0f) * math::kDeg2Rad;
    constraint_->setLimit(swing2, swing1, std::max(twistSpan, 0.0f), 1.0f, 0.3f, 1.0f);
    // The two linked bodies do not collide with each other.
    world.addConstraint(constraint_.get(), true);
    builtA_ = a;
    builtB_ = b;
    builtKey_ = SettingsKey();
}

float CharacterJoint::CurrentSwingAngle() const {
    if (!constraint_) return 0;
    const btRigidBody& a = constraint_->getRigidBodyA();
    const btRigidBody& b = constraint_->getRigidBodyB();
    btVector3 axisA = (a.getWorldTransform() * constraint_->getAFrame()).getBasis().getColumn(0);
    btVector3 axisB = (b.getWorldTransform() * constraint_->getBFrame()).getBasis().getColumn(0);
    float c = std::clamp(static_cast<float>(axisA.dot(axisB)), -1.0f, 1.0f);
    return std::acos(c) * math::kRad2Deg;
}

}  // namespace engine
