/*
 * Holds the steps that derived rides call from their own start and stop. Two flags gate a new
 * ride: m_TriggerEnter is left for the derived class to set, while m_CanStartAbility drops in
 * RefuseRestartForAWhile and comes back through a delayed AllowAbilityStart. The helpers reach the
 * capsule and rigid body through the controller and skip whatever is absent.
 */
#include "game/character/rig/Abilities/RideAbility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/AnimatorMonitor.h"
#include "game/character/rig/CameraController.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(RideAbility);

namespace math = engine::math;

void RideAbility::Reflect(engine::Reflector<RideAbility>& r) {
    r.field("m_CanStartAbility", &RideAbility::m_CanStartAbility)
        .field("m_TriggerEnter", &RideAbility::m_TriggerEnter)
        .method("AllowAbilityStart", &RideAbility::AllowAbilityStart);
}

// The upper-body layer is known only through the monitor; without one, layer 0 alone gets the
// driving state.
std::string_view RideAbility::GetDestinationState(int layer) const {
    const AnimatorMonitor* m = animatorMonitor();
    return layer == 0 || (m && layer == m->UpperBodyLayer()) ? std::string_view("Drive.Movement") : std::string_view();
}

bool RideAbility::MayMount() const {
    const RigidbodyCharacterController* c = controller();
    return m_CanStartAbility && m_TriggerEnter && c && c->m_Grounded;
}

void RideAbility::RefuseRestartForAWhile() {
    m_CanStartAbility = false;
    Invoke(&RideAbility::AllowAbilityStart, kRestartDelay);
}

namespace {
// Gives the main camera only if it follows this character, so another character's ride leaves the
// player's view alone.
CameraController* RiderCamera(const Ability& ride) {
    CameraController* cam = CameraController::Main();
    return cam && cam->Character() == &ride.gameObject() ? cam : nullptr;
}

void Capsule(const Ability& ride, bool on) {
    RigidbodyCharacterController* c = ride.controller();
    if (engine::CapsuleCollider* capsule = c ? c->m_CapsuleCollider.get() : nullptr) capsule->setEnabled(on);
}
}  // namespace

void RideAbility::RideCamera(bool characterActive) {
    if (CameraController* cam = RiderCamera(*this)) cam->setEnabled(characterActive);
}

void RideAbility::MountRider(engine::Transform& mount) {
    Capsule(*this, false);
    if (RigidbodyCharacterController* c = controller()) {
        c->SetRotation(mount.rotation());
        c->StopMovement();
    }
    // The body is moved onto the mount before it is parented, because parenting keeps the world
    // pose it finds.
    transform().setPosition(mount.position());
    transform().SetParent(&mount, true);
    RefreshStates();
}

void RideAbility::DismountRider() {
    Capsule(*this, true);
    engine::Transform& body = transform();
    body.SetParent(nullptr, true);
    const engine::Vec3 f = body.forward();
    // The yaw comes from the ground part of the forward vector: (1, 0, 0) gives atan2(1, 0), or 90
    // degrees. Pitch and roll taken over from the mount are dropped.
    body.setRotation(math::AngleAxis(std::atan2(f.x, f.z) * math::kRad2Deg, math::Up()));
    if (CameraController* cam = RiderCamera(*this)) cam->ImmediatePosition();
}

void RideAbility::RiderKinematic(bool riding) {
    RigidbodyCharacterController* c = controller();
    if (engine::Rigidbody* rb = c ? c->rigidbody() : nullptr) rb->isKinematic = riding;
}

}  // namespace game::PlayerRig::Abilities
