#pragma once
// The player's input to a car from the touch rig: the on-screen wheel (the rig's "Horizontal" axis)
// steers, the gas pedal drives, the brake pedal brakes and, once the car has stopped, reverses. A
// pedal pressed against the car's motion brakes it first.
#include <string>

#include "engine/core/Component.h"

namespace game {

class VehicleController;

class VehicleStandardInput : public engine::Component {
    KV_COMPONENT(VehicleStandardInput, engine::Component)
public:
    static void Reflect(engine::Reflector<VehicleStandardInput>& r);

    void Awake() override;
    void Update() override;

    std::string steerAxis = "Horizontal";
    std::string gasButton = "GasPedal";
    std::string brakeButton = "BrakePedal";
    // Below this speed (m/s) the car counts as stopped: a pedal then drives in its own direction.
    float stoppedSpeed = 0.5f;

    // The inputs the pedals ask for, given the car's speed along its forward (m/s); for tests and
    // other inputs.
    struct Pedals {
        float throttle = 0;
        float brake = 0;
    };
    static Pedals FromPedals(bool gas, bool brake, float forwardSpeed, float stoppedSpeed);

private:
    engine::Ref<VehicleController> controller_;
};

}  // namespace game
