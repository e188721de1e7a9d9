#pragma once
// The vehicle-physics controller of a car: it turns the car's inputs (steering, throttle, brake) into
// the steer angle, motor torque and brake torque of its wheel colliders in every physics step, within
// its speed limits, and measures the car's speed. It writes the wheels only while it is on; switched
// off (a parked or wrecked car) it lets go of the throttle and holds the brakes. A frame of no time
// (time scale 0) applies nothing and keeps the measured speed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
class Rigidbody;
}

namespace game {

class VehicleController : public engine::Component {
    KV_COMPONENT(VehicleController, engine::Component)
public:
    static void Reflect(engine::Reflector<VehicleController>& r);

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // The car's speed in metres per second (0 without a rigid body).
    float SpeedMs() const;

    // Inputs, written by the player's input, road traffic or a driver.
    float steerInput = 0;     ///< [Limit: -1..1] left negative
    float throttleInput = 0;  ///< [Limit: -1..1] negative reverses
    float brakeInput = 0;     ///< [Limit: 0..1]

    // Limits and strength.
    float maxSpeedForward = 27.8f;   ///< m/s: the motor gives nothing at or above it
    float maxSpeedReverse = 8.0f;    ///< m/s backwards
    float maxSteerAngle = 35.0f;     ///< degrees of the front wheels at full steering
    float maxDriveTorque = 600.0f;   ///< N m per driven wheel at full throttle
    float maxBrakeTorque = 2500.0f;  ///< N m per wheel at full brake

    // Wheels: the front ones steer; which axles drive is the car's layout.
    std::vector<engine::Ref<engine::WheelCollider>> frontWheels;
    std::vector<engine::Ref<engine::WheelCollider>> rearWheels;
    bool driveFront = false;
    bool driveRear = true;

    // Measured along the car's forward in the last physics step (m/s, negative backwards).
    float speed = 0;

    bool BrokenFlag = false;

private:
    void CheckData() const;
    float MotorTorque() const;
    void WriteAxle(const std::vector<engine::Ref<engine::WheelCollider>>& axle, bool steers, bool drives,
                   float motor) const;
    void Park() const;

    engine::Ref<engine::Rigidbody> body_;
};

}  // namespace game
