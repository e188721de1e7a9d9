/*
 * Turns touch input into a car's steering, throttle and brake. Awake looks up the
 * VehicleController on the component's own object; Update then reads the axis and both buttons,
 * lets FromPedals settle them against the car's current speed, and overwrites the controller's
 * three inputs. Without a controller, Update does nothing.
 */
#include "game/vehicles/VehicleStandardInput.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/TouchInput.h"
#include "game/vehicles/VehicleController.h"

namespace game {

KV_REGISTER_COMPONENT(VehicleStandardInput);

void VehicleStandardInput::Reflect(engine::Reflector<VehicleStandardInput>& r) {
    r.field("steerAxis", &VehicleStandardInput::steerAxis)
        .field("gasButton", &VehicleStandardInput::gasButton)
        .field("brakeButton", &VehicleStandardInput::brakeButton)
        .field("stoppedSpeed", &VehicleStandardInput::stoppedSpeed);
}

void VehicleStandardInput::Awake() {
    controller_ = engine::Ref<VehicleController>(GetComponent<VehicleController>());
}

VehicleStandardInput::Pedals VehicleStandardInput::FromPedals(bool gas, bool brake, float forwardSpeed,
                                                              float stoppedSpeed) {
    // Both pedals together brake.
    if (gas && brake) return {0, 1};
    const float wanted = gas ? 1.0f : brake ? -1.0f : 0.0f;
    if (wanted == 0) return {};
    // Still moving the other way: brake until stopped, then drive the way asked.
    if (forwardSpeed * wanted < -stoppedSpeed) return {0, 1};
    return {wanted, 0};
}

void VehicleStandardInput::Update() {
    VehicleController* car = controller_.get();
    if (!car) return;
    car->steerInput = std::clamp(engine::TouchInput::GetAxis(steerAxis), -1.0f, 1.0f);
    const Pedals p = FromPedals(engine::TouchInput::GetButton(gasButton), engine::TouchInput::GetButton(brakeButton),
                                car->speed, stoppedSpeed);
    car->throttleInput = p.throttle;
    car->brakeInput = p.brake;
}

}  // namespace game
