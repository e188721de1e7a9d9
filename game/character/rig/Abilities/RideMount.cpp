/*
 * Offers rider handling as free functions that take any Ability, so a ride can use them without a
 * special base class. They keep no state of their own: the caller pairs MountRider with
 * DismountRider, and RiderKinematic(true) with RiderKinematic(false).
 */
#include "game/character/rig/Abilities/RideMount.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/Ability.h"
#include "game/character/rig/CameraController.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace game::PlayerRig::Abilities {

namespace math = engine::math;

namespace {
CameraController* RiderCamera(Ability& ride) {
    CameraController* cam = CameraController::Main();
    return cam && cam->Character() == &ride.gameObject() ? cam : nullptr;
}

// The capsule is reached through the controller, so without one this does nothing.
void Capsule(Ability& ride, bool on) {
    RigidbodyCharacterController* c = ride.controller();
    if (engine::CapsuleCollider* capsule = c ? c->m_CapsuleCollider.get() : nullptr) capsule->setEnabled(on);
}
}  // namespace

void RideCamera(Ability& ride, bool characterActive) {
    if (CameraController* cam = RiderCamera(ride)) cam->setEnabled(characterActive);
}

void MountRider(Ability& ride, engine::Transform& mount) {
    Capsule(ride, false);
    engine::Transform& body = ride.transform();
    if (RigidbodyCharacterController* c = ride.controller()) {
        c->SetRotation(mount.rotation());
        // Stopped before it is parented, so walking speed is not carried into the ride.
        c->StopMovement();
    }
    body.setPosition(mount.position());
    body.SetParent(&mount, true);
}

void DismountRider(Ability& ride) {
    Capsule(ride, true);
    engine::Transform& body = ride.transform();
    body.SetParent(nullptr, true);
    const engine::Vec3 f = body.forward();
    // A body pitched down with forward (0, -0.6, 0.8) gives atan2(0, 0.8) = 0 degrees: upright
    // again, same heading.
    body.setRotation(math::AngleAxis(std::atan2(f.x, f.z) * math::kRad2Deg, math::Up()));
    if (CameraController* cam = RiderCamera(ride)) cam->ImmediatePosition();
}

void RiderKinematic(Ability& ride, bool riding) {
    RigidbodyCharacterController* c = ride.controller();
    if (engine::Rigidbody* rb = c ? c->rigidbody() : nullptr) rb->isKinematic = riding;
}

}  // namespace game::PlayerRig::Abilities
