#pragma once
// The simple touch-driven player car: a rigid body pushed by an engine force along its flattened
// forward, held on course by a grip force against sideways sliding and turned by a torque about its
// up axis, on raycast wheels for its suspension. It reads the touch rig's "Horizontal" (steering) and
// "Vertical" (throttle, below 0 braking and reversing) axes.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {
class Rigidbody;
}

namespace game {

class RaycastWheelSimple;

namespace PlayCar {

class PlayerCar : public engine::Component {
    KV_COMPONENT(PlayerCar, engine::Component)
public:
    static void Reflect(engine::Reflector<PlayerCar>& r);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // Brakes the car's sliding by a force against its flat velocity.
    void slowVelocity();
    float BrakeInput() const { return brakeInput_; }

    // The grip at a speed (m/s): 100 standing, `carGrip` from 50 m/s.
    float GripAt(float speedMs) const;
    // The engine sound's pitch at a speed (m/s), at most 2.
    static float EnginePitch(float speedMs);

    engine::Vec3 accel{0};
    float throttle = 0;
    engine::Vec3 myRight{0};
    engine::Vec3 velo{0};
    engine::Vec3 flatVelo{0};
    engine::Vec3 relativeVelocity{0};
    engine::Vec3 dir{0};
    engine::Vec3 flatDir{0};
    engine::Vec3 carUp{0, 1, 0};
    engine::Ref<engine::Transform> carTransform;
    engine::Ref<engine::Rigidbody> carRigidbody;
    engine::Vec3 engineForce{0};
    engine::Vec3 turnVec{0};
    engine::Vec3 imp{0};
    float rev = 1;
    float actualTurn = 0;
    float carMass = 0;
    std::vector<engine::Ref<engine::Transform>> wheelTransform;
    float actualGrip = 100;
    float horizontal = 0;
    float maxSpeedToTurn = 0.2f;
    engine::Ref<engine::Transform> frontLeftWheel;
    engine::Ref<engine::Transform> frontRightWheel;
    engine::Ref<engine::Transform> rearLeftWheel;
    engine::Ref<engine::Transform> rearRightWheel;
    engine::Ref<RaycastWheelSimple> frontLeftRayCast;
    engine::Ref<RaycastWheelSimple> frontRightRayCast;
    engine::Ref<engine::Transform> LFWheelTransform;
    engine::Ref<engine::Transform> RFWheelTransform;
    float power = 300;
    float maxSpeed = 50;
    float carGrip = 70;
    float turnSpeed = 3;
    float slideSpeed = 0;
    float mySpeed = 0;
    engine::Vec3 carRight{1, 0, 0};
    engine::Vec3 carFwd{0, 0, 1};
    engine::Vec3 tempVEC{0};
    engine::Vec3 rotationAmount{0};
    float xr = 0;
    engine::Ref<engine::AudioSource> audio;
    float deviceAccelerometerSensitivity = 2;

private:
    void CheckWheels();
    void PhysicsValues();
    void TurnWheels(float frameTime);
    float brakeInput_ = 0;
};

}  // namespace PlayCar
}  // namespace game
