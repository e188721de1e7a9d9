#pragma once
// A wheel of our own on a ray cast: the ray finds the ground below the wheel's position (along the
// object's down axis), a spring and damper push the body up, and the tyre drives, brakes and grips
// through a wheel that spins with its own inertia. The wheel's spin gives its rpm, so a wheel that
// rolls without slipping reports km/h = rpm x radius x 2 pi x 60 / 1000.
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/WheelHit.h"

namespace engine {

class WheelCollider final : public Collider {
    KV_COMPONENT(WheelCollider, Collider)
public:
    static void Reflect(Reflector<WheelCollider>& r);

    Vec3 center{0, 0, 0};
    float radius = 0.5f;              ///< [Limit: > 0]
    float suspensionDistance = 0.3f;  ///< [Limit: >= 0]
    JointSpring suspensionSpring;
    float mass = 20;            ///< [Limit: > 0] wheel mass for its spin inertia
    float motorTorque = 0;      ///< N m, positive drives forward
    float brakeTorque = 0;      ///< N m [Limit: >= 0]
    float steerAngle = 0;       ///< degrees about the object's up axis
    float forwardGrip = 1.0f;   ///< friction coefficient along the tyre
    float sidewaysGrip = 1.0f;  ///< friction coefficient across the tyre

    // Revolutions per minute of the wheel's own spin.
    float rpm() const { return spin_ * 60.0f / (2.0f * math::kPi); }
    bool isGrounded() const { return grounded_; }
    // The wheel's centre and rotation (steer and spin included), for placing its visual.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    // False when the wheel does not touch the ground.
    bool GetGroundHit(WheelHit& hit) const;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 LocalCenter() const override { return center; }
    bool ContainsLocal(const Vec3&, const Vec3&) const override { return false; }
    void AppendLocalTriangles(const Vec3&, std::vector<Vec3>&, std::vector<int>&) const override {}
    uint64_t ShapeKey() const override { return 0; }
    bool HasWorldShape() const override { return false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    // One physics step: suspension, drive, brake and grip forces on the attached body.
    void Simulate(PhysicsSystem& physics, float dt);
    void Unground();
    int CountWheelsOn(const Rigidbody& body) const;

    float spin_ = 0;       // rad/s about the axle
    float spinAngle_ = 0;  // radians, for the visual pose
    float compression_ = 0;
    float suspensionLength_ = 0;
    bool grounded_ = false;
    WheelHit hit_;
};

}  // namespace engine
