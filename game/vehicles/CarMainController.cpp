/*
 * Drives a test car by a force on its body and an angle on its front wheels. FixedUpdate reads the
 * touch axes and passes them to Step, which keeps no state of its own, so Controller can share it
 * with other input.
 */
#include "game/vehicles/CarMainController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/Rigidbody.h"

namespace game {

KV_REGISTER_COMPONENT(CarMainController);

void CarMainController::Reflect(engine::Reflector<CarMainController>& r) {
    ReflectDrive(r);
    r.property("BrakeInput", &CarMainController::BrakeInput);
}

engine::Ref<engine::Rigidbody> CarMainController::StartBody(const engine::Component& car) {
    engine::Rigidbody* body = car.GetComponent<engine::Rigidbody>();
    // A centre of mass half a unit below the origin makes the car harder to tip over.
    if (body) body->centerOfMass = {0, -0.5f, 0};
    return engine::Ref<engine::Rigidbody>(body);
}

void CarMainController::Start() {
    rb = StartBody(*this);
}

void CarMainController::Step(const Drive& car, float vertical, float horizontal) {
    if (car.rb) car.rb->AddRelativeForce({0, 0, car.torque * vertical});
    // Checked after the push, so a car without both front wheels still drives but doesn't steer.
    if (!car.FL || !car.FR) return;
    // An input of 0.5 with maxAngle 30 gives 15 degrees, set outright and not added to the last
    // angle.
    const engine::Quat turn = engine::math::Euler({0, horizontal * car.maxAngle, 0});
    car.FL->setLocalRotation(turn);
    car.FR->setLocalRotation(turn);
}

void CarMainController::FixedUpdate() {
    const float v = engine::TouchInput::GetAxis("Vertical");
    const float h = engine::TouchInput::GetAxis("Horizontal");
    brakeInput_ = std::clamp(-v, 0.0f, 1.0f);
    Step({rb.get(), FL.get(), FR.get(), torque, maxAngle}, v, h);
}

}  // namespace game
