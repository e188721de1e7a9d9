#pragma once
// Riding the small rideable car: "Action" in its volume (a trigger on the "Vehicle" layer) while
// standing seats the body at the car's mount and hands the car its own controls; "Action" again
// gets off, and a new start waits a tenth of a second.
#include "engine/core/GameObject.h"
#include "game/character/rig/Abilities/RideAbility.h"

namespace game {
class VehicleCameraController;
}

namespace game::PlayerRig {
class CarRideableObject;
}

namespace game::PlayerRig::Abilities {

class CarRide : public RideAbility {
    KV_COMPONENT(CarRide, RideAbility)
public:
    static void Reflect(engine::Reflector<CarRide>& r);

    engine::Ref<CarRideableObject> m_CarRideableObject;
    engine::Ref<VehicleCameraController> m_CameraVehicle;  // the camera behaviour used while riding

    bool CanStartAbility() override;
    void AbilityStarted() override;
    void AbilityStopped() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void SwitchControllers(bool characterActive);
};

}  // namespace game::PlayerRig::Abilities
