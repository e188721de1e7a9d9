#pragma once
// A ball joint with a twist about `axis` and a swing cone about `swingAxis` and the third axis,
// linking this object's Rigidbody to `connectedBody` (or to the world when that is empty). Ragdolls
// are built from these; a template joint's settings are copied field by field.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/SoftJointLimit.h"

class btConeTwistConstraint;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class Rigidbody;

class CharacterJoint final : public Component {
    KV_COMPONENT(CharacterJoint, Component)
public:
    CharacterJoint();
    ~CharacterJoint() override;
    static void Reflect(Reflector<CharacterJoint>& r);

    Ref<Rigidbody> connectedBody;
    // In this object's local space.
    Vec3 anchor{0, 0, 0};
    Vec3 axis{1, 0, 0};
    Vec3 swingAxis{0, 1, 0};
    SoftJointLimit lowTwistLimit{-20, 0, 0};
    SoftJointLimit highTwistLimit{70, 0, 0};
    SoftJointLimit swing1Limit{40, 0, 0};
    SoftJointLimit swing2Limit{40, 0, 0};

    // The joint's current angle between the two bodies' twist axes, in degrees (0 at set-up).
    float CurrentSwingAngle() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;
    // Called by the physics step: builds the Bullet constraint once both bodies are in the world,
    // and again when the settings or the connected body change.
    void EnsureConstraint(btDiscreteDynamicsWorld& world);
    void DestroyConstraint(btDiscreteDynamicsWorld& world);
    bool Uses(const btRigidBody* body) const;
    uint64_t SettingsKey() const;

    std::unique_ptr<btConeTwistConstraint> constraint_;
    const btRigidBody* builtA_ = nullptr;  // identity only, to notice a rebuilt body
    const btRigidBody* builtB_ = nullptr;
    uint64_t builtKey_ = 0;
    bool warnedNoBody_ = false;
};

}  // namespace engine
