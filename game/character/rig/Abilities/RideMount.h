#pragma once
// What the small rides (the rideable car, the segway) do alike to their rider: the player's camera
// handed over, the body put on or taken off its mount, and the short wait before a new start.
#include "engine/core/Transform.h"

namespace game::PlayerRig {
class Ability;
}

namespace game::PlayerRig::Abilities {

// How long after getting off a ride refuses a new start.
inline constexpr float kRideRestartDelay = 0.1f;

// The player's third-person camera on or off for the rider.
void RideCamera(Ability& ride, bool characterActive);
// Seats the rider on the mount: its capsule off, turned and placed as the mount, parented to it.
void MountRider(Ability& ride, engine::Transform& mount);
// Back on foot: capsule on, unparented keeping only the yaw, the camera snapped behind.
void DismountRider(Ability& ride);
// The rider's rigid body kinematic while riding.
void RiderKinematic(Ability& ride, bool riding);

}  // namespace game::PlayerRig::Abilities
