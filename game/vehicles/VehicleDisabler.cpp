/*
 * Goes through the parts of its own object once, at Start, and switches off those it finds; a
 * missing part is skipped.
 */
#include "game/vehicles/VehicleDisabler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/CarAttack.h"
#include "game/vehicles/VehicleAudio.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleStandardInput.h"

namespace game {

KV_REGISTER_COMPONENT(VehicleDisabler);

void VehicleDisabler::Reflect(engine::Reflector<VehicleDisabler>&) {}

void VehicleDisabler::Start() {
    engine::GameObject& car = gameObject();
    // Switching the controller off also leaves the wheels braked.
    if (auto* c = car.GetComponent<VehicleController>()) c->setEnabled(false);
    if (auto* audio = car.GetComponent<VehicleAudio>()) audio->setEnabled(false);
    // A kinematic body is not moved by forces or collisions, so the car stays where it was placed.
    if (auto* rb = car.GetComponent<engine::Rigidbody>()) rb->isKinematic = true;
    if (auto* input = car.GetComponent<VehicleStandardInput>()) input->setEnabled(false);
    if (auto* attack = car.GetComponent<CarAttack>()) attack->AttackSwitch(false, true);
}

}  // namespace game
