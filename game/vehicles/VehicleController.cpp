/*
 * Each physics step measures the forward speed, derives one motor torque from it and the throttle,
 * and writes both axles. The order matters, because the speed limit is tested against the speed
 * just measured. Wheels keep what was last written to them, so switching off needs its own write:
 * Park sets them at rest, both on disabling and when the car wakes up switched off.
 */
#include "game/vehicles/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/CarDataCheck.h"

namespace game {

KV_REGISTER_COMPONENT(VehicleController);

void VehicleController::Reflect(engine::Reflector<VehicleController>& r) {
    r.field("steerInput", &VehicleController::steerInput)
        .field("throttleInput", &VehicleController::throttleInput)
        .field("brakeInput", &VehicleController::brakeInput)
        .field("maxSpeedForward", &VehicleController::maxSpeedForward)
        .field("maxSpeedReverse", &VehicleController::maxSpeedReverse)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("maxDriveTorque", &VehicleController::maxDriveTorque)
        .field("maxBrakeTorque", &VehicleController::maxBrakeTorque)
        .field("frontWheels", &VehicleController::frontWheels)
        .field("rearWheels", &VehicleController::rearWheels)
        .field("driveFront", &VehicleController::driveFront)
        .field("driveRear", &VehicleController::driveRear)
        .field("speed", &VehicleController::speed)
        .field("BrokenFlag", &VehicleController::BrokenFlag);
}

void VehicleController::Awake() {
    body_ = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    CheckData();
    // A controller that is off from the beginning gets its brakes set here, before any step has
    // written the wheels.
    if (!enabled()) Park();
}

// The body's mass is checked by the body itself; the wheels' radius here.
void VehicleController::CheckData() const {
    for (const auto* axle : {&frontWheels, &rearWheels})
        for (const auto& wheel : *axle)
            if (const engine::WheelCollider* w = wheel.get())
                CarDataCheck::Usable(*w, "WheelCollider", "radius", w->radius);
}

float VehicleController::SpeedMs() const {
    // Looks the body up itself, so it does not depend on Awake. The result is the length of the
    // whole velocity, sideways and vertical motion included, and is never negative, unlike
    // `speed`.
    const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    return body ? glm::length(body->velocity()) : 0.0f;
}

// Full throttle below the limit of the direction asked for, nothing at or above it.
float VehicleController::MotorTorque() const {
    const float throttle = std::clamp(throttleInput, -1.0f, 1.0f);
    // Only NaN differs from itself, and the clamp lets it through; it would otherwise reach the
    // wheels as torque.
    if (!(throttle == throttle)) return 0;
    // Only the direction asked for is limited: at 30 m/s forwards a throttle of -0.5 still gives
    // -300 with the default torque.
    if (throttle > 0 && speed >= maxSpeedForward) return 0;
    if (throttle < 0 && -speed >= maxSpeedReverse) return 0;
    return throttle * maxDriveTorque;
}

// Each driven wheel gets the full `motor` value; it is not shared out among them. An axle that
// does not steer or drive has 0 written, which clears older values.
void VehicleController::WriteAxle(const std::vector<engine::Ref<engine::WheelCollider>>& axle, bool steers, bool drives,
                                  float motor) const {
    const float steer = std::clamp(steerInput, -1.0f, 1.0f);
    const float brake = std::clamp(brakeInput, 0.0f, 1.0f);
    for (const auto& ref : axle) {
        engine::WheelCollider* wheel = ref.get();
        if (!wheel) continue;
        // A NaN input counts as straight wheels here and as no brake below. Half steering with the
        // default limit gives 17.5 degrees.
        wheel->steerAngle = steers && steer == steer ? steer * maxSteerAngle : 0.0f;
        wheel->motorTorque = drives ? motor : 0.0f;
        wheel->brakeTorque = brake == brake ? brake * maxBrakeTorque : 0.0f;
    }
}

void VehicleController::FixedUpdate() {
    if (engine::Time::deltaTime() <= 0) return;
    const engine::Rigidbody* body = body_.get();
    // The projection on the forward axis keeps the sign that the reverse limit needs and leaves
    // sideways sliding out.
    speed = body ? glm::dot(body->velocity(), transform().forward()) : 0.0f;
    const float motor = MotorTorque();
    WriteAxle(frontWheels, true, driveFront, motor);
    WriteAxle(rearWheels, false, driveRear, motor);
}

void VehicleController::OnDisable() {
    Park();
}

// A car nobody drives stands with its wheels straight and its brakes on.
void VehicleController::Park() const {
    for (const auto* axle : {&frontWheels, &rearWheels}) {
        for (const auto& ref : *axle) {
            engine::WheelCollider* wheel = ref.get();
            if (!wheel) continue;
            wheel->steerAngle = 0;
            wheel->motorTorque = 0;
            // The full torque is used whatever `brakeInput` says, since no step runs to apply the
            // input while the controller is off.
            wheel->brakeTorque = maxBrakeTorque;
        }
    }
}

}  // namespace game
