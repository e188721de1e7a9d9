#pragma once
// A simulated body. Dynamic bodies are moved by the physics step and write their pose back to the
// transform after it; kinematic bodies follow their transform (or MovePosition/MoveRotation). The
// colliders on this object and its children (down to the next body) make up its shape.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

class btRigidBody;
class btCompoundShape;
class btEmptyShape;

namespace engine {

class PhysicsSystem;

class Rigidbody final : public Component {
    KV_COMPONENT(Rigidbody, Component)
public:
    Rigidbody();
    ~Rigidbody() override;
    static void Reflect(Reflector<Rigidbody>& r);

    float mass = 1.0f;          ///< [Limit: > 0]
    float drag = 0.0f;          ///< [Limit: >= 0] linear damping per second
    float angularDrag = 0.05f;  ///< [Limit: >= 0]
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // In the object's local space.
    Vec3 centerOfMass{0, 0, 0};

    // World-space velocity (m/s) and angular velocity (radians per second, as a rate vector).
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    Vec3 worldCenterOfMass() const;
    // The body's pose (the transform's after the last step).
    Vec3 position() const;
    Quat rotation() const;

    // Whether Bullet simulates the body as a dynamic one: in the world, neither static nor kinematic,
    // and among the bodies Bullet integrates. False while the body is kinematic or switched off.
    bool IsSimulated() const;
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `position`, fading linearly to nothing at `radius` (0: no fade).
    // The explosion centre is lowered by `upwardsModifier`, which lifts the body as it pushes.
    void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Velocity of the body's material at a world point: the linear velocity plus the spin about the
    // centre of mass (zero while the body is not in the world).
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;
    // A force and a torque given in the body's own axes (rotated to world space by its rotation).
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Kinematic bodies travel there during the next step; dynamic bodies are placed there at once.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);
    void ResetInertiaTensor();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The Bullet body while the object is active in the world (null otherwise); for joints,
    // wheels and benchmarks that talk to Bullet directly.
    btRigidBody* body() const { return body_.get(); }

private:
    friend class PhysicsSystem;
    void ApplyImpulseAt(const Vec3& impulse, const Vec3& worldPoint);

    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btEmptyShape> emptyShape_;
    std::unique_ptr<btRigidBody> body_;
    int slot_ = -1;
    int childCount_ = 0;
    uint64_t poseStamp_ = 0;
    bool inWorld_ = false;
    bool hasMoveTarget_ = false;
    Vec3 movePosition_{0, 0, 0};
    Quat moveRotation_{1, 0, 0, 0};
    bool hasMoveRotation_ = false;
    // The settings last given to Bullet (the step applies changed fields).
    float appliedMass_ = -1;
    float appliedDrag_ = -1;
    float appliedAngularDrag_ = -1;
    bool appliedGravity_ = true;
    bool appliedKinematic_ = false;
    RigidbodyConstraints appliedConstraints_ = RigidbodyConstraints::None;
    Vec3 appliedCenterOfMass_{0, 0, 0};
    bool massDirty_ = true;
    bool holdCommit_ = false;    // while colliders join or leave as the body itself comes or goes
    bool addedDynamic_ = false;  // whether Bullet took the body as a simulated one when it was added
    uint32_t simulatedStamp_ = 0;
    bool reportedUnsimulated_ = false;
    Vec3 preStepVelocity_{0, 0, 0};
};

}  // namespace engine
