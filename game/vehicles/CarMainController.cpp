#include "game/vehicles/CarMainController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/Rigidbody.h"

namespace game {

KV_REGISTER_COMPONENT(CarMainController);

void CarMainController::Reflect(engine::Reflector<CarMainController>& r) {
    r.field("FL", &CarMainController::FL)
        .field("FR", &CarMainController::FR)
        .field("BL", &CarMainController::BL)
        .field("BR", &CarMainController::BR)
        .field("torque", &CarMainController::torque)
        .field("maxAngle", &CarMainController::maxAngle)
        .property("BrakeInput", &CarMainController::BrakeInput);
}

void CarMainController::Start() {
    rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    if (engine::Rigidbody* body = rb.get()) body->centerOfMass = {0, -0.5f, 0};
}

void CarMainController::Step(const Drive& car, float vertical, float horizontal) {
    if (car.rb) car.rb->AddRelativeForce({0, 0, car.torque * vertical});
    if (!car.FL || !car.FR) return;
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
