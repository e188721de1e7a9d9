#pragma once
// What the small rides (the rideable car, the segway) share: the volume that offers the ride, the
// tenth of a second after getting off before a new start, the plain driving pose, and the rider put
// on or taken off its mount with the player's camera handed over.
#include <string_view>

#include "engine/core/Transform.h"
#include "game/character/rig/Ability.h"

namespace game::PlayerRig::Abilities {

class RideAbility : public Ability {
    KV_COMPONENT(RideAbility, Ability)
public:
    static constexpr float kRestartDelay = 0.1f;

    static void Reflect(engine::Reflector<RideAbility>& r);

    bool m_CanStartAbility = true;
    bool m_TriggerEnter = false;  // the body stands in the ride's volume

    void AllowAbilityStart() { m_CanStartAbility = true; }
    bool Move() override { return false; }
    std::string_view GetDestinationState(int layer) const override;

protected:
    // Allowed, in the volume and standing.
    bool MayMount() const;
    void RefuseRestartForAWhile();
    // The player's third-person camera on or off for the rider.
    void RideCamera(bool characterActive);
    // Seats the rider on the mount: its capsule off, turned and placed as the mount, parented to it.
    void MountRider(engine::Transform& mount);
    // Back on foot: capsule on, unparented keeping only the yaw, the camera snapped behind.
    void DismountRider();
    // The rider's rigid body kinematic while riding.
    void RiderKinematic(bool riding);
};

}  // namespace game::PlayerRig::Abilities
