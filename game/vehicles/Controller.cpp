/*
 * Feeds the engine's Input axes into the body setup and physics step of CarMainController. It
 * keeps its own body and wheel references, so changes to that shared code alter both test cars.
 */
#include "game/vehicles/Controller.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/CarMainController.h"

namespace game {

KV_REGISTER_COMPONENT(Controller);

void Controller::Reflect(engine::Reflector<Controller>& r) {
    CarMainController::ReflectDrive(r);
}

void Controller::Start() {
    rb = CarMainController::StartBody(*this);
}

void Controller::FixedUpdate() {
    CarMainController::Step({rb.get(), FL.get(), FR.get(), torque, maxAngle}, engine::Input::GetAxis("Vertical"),
                            engine::Input::GetAxis("Horizontal"));
}

}  // namespace game
