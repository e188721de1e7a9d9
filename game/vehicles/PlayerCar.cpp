/*
 * Turns two touch axes into forces on a rigid body, and its motion into wheel rotation and engine
 * pitch. Update works out speeds, directions and force vectors and leaves them in fields;
 * FixedUpdate applies these stored vectors, and LateUpdate reads the same fields for the wheels
 * and the sound. Start must come first, as it supplies the body and the mass by which the forces
 * are scaled.
 */
#include "game/vehicles/PlayerCar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/RaycastWheelSimple.h"

namespace game::PlayCar {

KV_REGISTER_COMPONENT(PlayerCar);

void PlayerCar::Reflect(engine::Reflector<PlayerCar>& r) {
    r.field("accel", &PlayerCar::accel)
        .field("throttle", &PlayerCar::throttle)
        .field("myRight", &PlayerCar::myRight)
        .field("velo", &PlayerCar::velo)
        .field("flatVelo", &PlayerCar::flatVelo)
        .field("relativeVelocity", &PlayerCar::relativeVelocity)
        .field("dir", &PlayerCar::dir)
        .field("flatDir", &PlayerCar::flatDir)
        .field("carUp", &PlayerCar::carUp)
        .field("engineForce", &PlayerCar::engineForce)
        .field("turnVec", &PlayerCar::turnVec)
        .field("imp", &PlayerCar::imp)
        .field("rev", &PlayerCar::rev)
        .field("actualTurn", &PlayerCar::actualTurn)
        .field("carMass", &PlayerCar::carMass)
        .field("wheelTransform", &PlayerCar::wheelTransform)
        .field("actualGrip", &PlayerCar::actualGrip)
        .field("horizontal", &PlayerCar::horizontal)
        .field("maxSpeedToTurn", &PlayerCar::maxSpeedToTurn)
        .field("frontLeftWheel", &PlayerCar::frontLeftWheel)
        .field("frontRightWheel", &PlayerCar::frontRightWheel)
        .field("rearLeftWheel", &PlayerCar::rearLeftWheel)
        .field("rearRightWheel", &PlayerCar::rearRightWheel)
        .field("LFWheelTransform", &PlayerCar::LFWheelTransform)
        .field("RFWheelTransform", &PlayerCar::RFWheelTransform)
        .field("power", &PlayerCar::power)
        .field("maxSpeed", &PlayerCar::maxSpeed)
        .field("carGrip", &PlayerCar::carGrip)
        .field("turnSpeed", &PlayerCar::turnSpeed)
        .field("slideSpeed", &PlayerCar::slideSpeed)
        .field("mySpeed", &PlayerCar::mySpeed)
        .field("xr", &PlayerCar::xr)
        .field("deviceAccelerometerSensitivity", &PlayerCar::deviceAccelerometerSensitivity)
        .property("BrakeInput", &PlayerCar::BrakeInput)
        .method("slowVelocity", &PlayerCar::slowVelocity);
}

void PlayerCar::Start() {
    carTransform = engine::Ref<engine::Transform>(&transform());
    auto* body = GetComponent<engine::Rigidbody>();
    carRigidbody = engine::Ref<engine::Rigidbody>(body);
    carUp = transform().up();
    // Read once, so a later change of the body's mass doesn't reach the forces.
    carMass = body ? body->mass : 0.0f;
    carFwd = {0, 0, 1};
    carRight = {1, 0, 0};
    CheckWheels();
    // The low centre of mass, slightly forward, resists rolling over in turns.
    if (body) body->centerOfMass = {0, -1.7f, 0.35f};
    audio = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    // The suspension component may sit on the wheel or on a parent of it; an unassigned wheel
    // gives an empty reference.
    auto rayCastOf = [](const engine::Ref<engine::Transform>& wheel) {
        const engine::Transform* t = wheel.get();
        return engine::Ref<RaycastWheelSimple>(t ? t->gameObject().GetComponentInParent<RaycastWheelSimple>()
                                                 : nullptr);
    };
    frontLeftRayCast = rayCastOf(frontLeftWheel);
    frontRightRayCast = rayCastOf(frontRightWheel);
}

// All four wheels or none: a car missing one says so and turns no visual wheels.
void PlayerCar::CheckWheels() {
    // Cleared first, so after a failed check TurnWheels has an empty list and does nothing.
    wheelTransform.clear();
    if (!frontLeftWheel || !rearLeftWheel || !frontRightWheel || !rearRightWheel) {
        engine::LogError("One or more of the wheel transforms have not been plugged in on the car");
        return;
    }
    wheelTransform = {frontLeftWheel, rearLeftWheel, frontRightWheel, rearRightWheel};
}

float PlayerCar::GripAt(float speedMs) const {
    // With carGrip at 70, a speed of 25 m/s gives 100 - 30 * 0.5 = 85. The cap stops the grip from
    // changing further beyond 50 m/s.
    return 100 + (carGrip - 100) * std::min(speedMs * 0.02f, 1.0f);
}

void PlayerCar::PhysicsValues() {
    const engine::Transform& t = transform();
    const engine::Rigidbody* body = carRigidbody.get();
    myRight = t.right();
    const engine::Vec3 velocity = body ? body->velocity() : engine::Vec3(0);
    flatVelo = {velocity.x, 0, velocity.z};
    dir = t.forward();
    flatDir = {dir.x, 0, dir.z};
    const float flatLength = glm::length(flatDir);
    // A car pointing straight up or down has almost no flat direction; zero here avoids a division
    // by nearly nothing and leaves it without engine force.
    flatDir = flatLength > 1e-5f ? flatDir / flatLength : engine::Vec3(0);
    relativeVelocity = t.InverseTransformDirection(flatVelo);
    // Positive when the car slides to its right, which is why the grip force below carries a minus
    // sign.
    slideSpeed = glm::dot(myRight, flatVelo);
    mySpeed = glm::length(flatVelo);
    // Scaled by mass, so light and heavy cars gain speed alike from the same power.
    engineForce = flatDir * (power * throttle) * carMass;
    actualGrip = GripAt(mySpeed);
    // Compares the travel with the nose: 1 forwards or standing, -1 when rolling backwards.
    rev = glm::dot(flatVelo, flatDir) >= 0 ? 1.0f : -1.0f;
    // Steering is mirrored in reverse, so the car's tail swings the way the turned wheels would
    // lead it.
    actualTurn = rev < 0.1f ? -horizontal : horizontal;
    imp = myRight * (-slideSpeed * actualGrip * carMass);
    turnVec = carUp * (turnSpeed * actualTurn * carMass * 800);
}

// The physics values come from the input of the frame before; then this frame's input is read.
void PlayerCar::Update() {
    PhysicsValues();
    horizontal = engine::TouchInput::GetAxis("Horizontal");
    throttle = engine::TouchInput::GetAxis("Vertical");
    // A throttle of -0.4 gives a brake input of 0.4, and any forward throttle gives 0.
    brakeInput_ = std::clamp(-throttle, 0.0f, 1.0f);
}

void PlayerCar::FixedUpdate() {
    engine::Rigidbody* body = carRigidbody.get();
    const float step = engine::Time::deltaTime();
    if (!body || step <= 0) return;
    // At full throttle with power 300 and a step of 0.02, this is 6 per unit of mass. From
    // maxSpeed on the engine adds nothing, in either direction.
    if (mySpeed < maxSpeed) body->AddForce(engineForce * step);
    // The speed threshold keeps a standing car from turning on the spot.
    if (mySpeed > maxSpeedToTurn) body->AddTorque(turnVec * step);
    if (mySpeed >= maxSpeedToTurn) body->AddForce(imp * step);
}

void PlayerCar::TurnWheels(float frameTime) {
    // The factor 57.29578 turns radians into degrees: 10 m/s over 0.02 s adds about 18.3 degrees.
    // The forward speed is signed, so the wheels roll back in reverse.
    xr += relativeVelocity.z * 1.6f * frameTime * 57.29578f;
    for (const auto& ref : wheelTransform) {
        engine::Transform* wheel = ref.get();
        if (!wheel) continue;
        // Steered wheels are recognised by being the same transform as one of these two
        // references, not by their place in the list.
        const bool steered = wheel == LFWheelTransform.get() || wheel == RFWheelTransform.get();
        wheel->setLocalEulerAngles({xr, steered ? horizontal * 30 : 0.0f, 0});
    }
    // Taking off a full turn leaves the wheel looking the same, 365 becoming 5, and keeps the
    // angle from growing during forward driving.
    if (xr >= 360) xr -= 360;
}

float PlayerCar::EnginePitch(float speedMs) {
    // Each later test replaces the earlier result, so the highest matching band wins. The pitch
    // falls at a band's edge, much like a gear change: 30 m/s gives 1.05, while just above it
    // gives about 0.7.
    float pitch = speedMs * 0.025f + 0.3f;
    if (speedMs > 30) pitch = speedMs * 0.015f + 0.25f;
    if (speedMs > 40) pitch = speedMs * 0.013f + 0.2f;
    if (speedMs > 49) pitch = speedMs * 0.011f + 0.15f;
    return std::min(pitch, 2.0f);
}

void PlayerCar::LateUpdate() {
    TurnWheels(engine::Time::deltaTime());
    if (engine::AudioSource* source = audio.get()) source->pitch = EnginePitch(mySpeed);
}

void PlayerCar::slowVelocity() {
    // The force follows the speed, so it fades as the car slows. It isn't scaled by the time step,
    // so its effect depends on how often this is called.
    if (engine::Rigidbody* body = carRigidbody.get()) body->AddForce(flatVelo * -0.8f);
}

}  // namespace game::PlayCar
