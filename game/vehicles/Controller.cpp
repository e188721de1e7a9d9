#include "game/vehicles/Controller.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/CarMainController.h"

namespace game {

KV_REGISTER_COMPONENT(Controller);

void Controller::Reflect(engine::Reflector<Controller>& r) {
    r.field("FL", &Controller::FL)
        .field("FR", &Controller::FR)
        .field("BL", &Controller::BL)
        .field("BR", &Controller::BR)
        .field("torque", &Controller::torque)
        .field("maxAngle", &Controller::maxAngle);
}

void Controller::Start() {
    rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    if (engine::Rigidbody* body = rb.get()) body->centerOfMass = {0, -0.5f, 0};
}

void Controller::FixedUpdate() {
    CarMainController::Step({rb.get(), FL.get(), FR.get(), torque, maxAngle}, engine::Input::GetAxis("Vertical"),
                            engine::Input::GetAxis("Horizontal"));
}

}  // namespace game
