#pragma once
// Driving a car of the vehicle layer, and taking it: "Action" beside a car (inside one of its "Car"
// volumes) seats the body at the driver's seat of its size, hands the controls to the car and shows
// the driving buttons; a car someone drives is stolen (the driver is pulled out and flees); a
// wrecked car refuses. Getting out puts the body beside the door and gives everything back.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/Ability.h"

namespace game {
class CarSitPoint;
class CharacterStatus;
class RagdollGenerater;
class VehicleAudio;
class VehicleCameraController;
class VehicleController;
}  // namespace game

namespace game::PlayerRig {
class CameraController;
class Inventory;
}  // namespace game::PlayerRig

namespace game::PlayerRig::Abilities {

class Fly;
class Sit;

class DriveRolvaneVehicle : public Ability {
    KV_COMPONENT(DriveRolvaneVehicle, Ability)
public:
    static constexpr float kMainFieldOfView = 40;
    static constexpr float kDrivingFieldOfView = 50;
    static constexpr float kSedanLightShift = 0.18f;
    static constexpr float kHideWeaponAfter = 0.5f;
    static constexpr size_t kMaxCarsInReach = 4;

    static void Reflect(engine::Reflector<DriveRolvaneVehicle>& r);

    bool m_CanStartAbility = true;
    engine::Ref<VehicleController> m_VehicleController;
    engine::Ref<VehicleAudio> m_VehicleAudio;
    engine::Ref<CarSitPoint> m_CarSitPoint;
    int TriggerCnt = 0;  // the "Car" volumes of the car in reach the body stands in
    engine::Ref<engine::GameObject> m_TextIndicator;
    // The item put away when getting in, equipped again when getting out.
    std::string m_StowedItem;

    void AllowAbilityStart() { m_CanStartAbility = true; }
    void ColliderOFF();
    void ChangeIndicator(bool on);

    bool CanStartAbility() override;
    void AbilityAwake() override;
    void AbilityStarted() override;
    void AbilityStopped() override;
    bool Move() override;
    bool CanHaveItemEquipped() const override { return false; }
    std::string_view GetDestinationState(int layer) const override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // Cars in reach, each with the count of its volumes the body is inside; the last one entered
    // that still holds the body is the car in reach.
    struct Reach {
        engine::Ref<VehicleController> car;
        int volumes = 0;
        uint32_t order = 0;
    };

    void SwitchControllers(bool characterActive);
    void GetOut(engine::GameObject& car);
    void GetIn(engine::GameObject& car);
    void TakeFromDriver(engine::GameObject& car);
    void PlaceSpotLight(engine::GameObject& car);
    void HideWeaponWidgetInvoke();
    engine::Transform* DriverSeat() const;
    void ChooseCarInReach();
    void CollidersBackOn();

    std::array<Reach, kMaxCarsInReach> reach_{};
    uint32_t entered_ = 0;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<CharacterStatus> m_CharacterStatus;
    engine::Ref<RagdollGenerater> m_RagdollGenerater;
    engine::Ref<Inventory> m_Inventory;
    engine::Ref<Sit> m_Sit;
    engine::Ref<Fly> m_Fly;
    engine::Ref<engine::Component> m_PlayerInput;
    std::vector<engine::Ref<engine::Collider>> switchedOff_;
};

}  // namespace game::PlayerRig::Abilities
