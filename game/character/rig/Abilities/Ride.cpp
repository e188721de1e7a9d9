/*
 * Carries a character on an animal mount. Trigger contacts or SetRideableObject choose m_Rideable,
 * and having one is the whole start condition; while active, Move copies the mount's ride point
 * and rotation to the rider. Start and stop mirror each other: the mount's attack goes on and off,
 * and the rider's rigid body becomes kinematic and then dynamic again. The trigger handlers ignore
 * contacts during a ride, so the mount that AbilityStopped switches off is the one that
 * AbilityStarted switched on.
 */
#include "game/character/rig/Abilities/Ride.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/RideableObject.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/vehicles/CarAttack.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(Ride);

void Ride::Reflect(engine::Reflector<Ride>& r) {
    r.field("m_RideStateName", &Ride::m_RideStateName).field("m_Rideable", &Ride::m_Rideable);
}

void Ride::SetRideableObject(engine::GameObject* rideable) {
    m_Rideable = engine::Ref<engine::GameObject>(rideable);
}

bool Ride::CanStartAbility() {
    return static_cast<bool>(m_Rideable);
}

// Without a child named RidePoint the seat is one unit above the mount's origin; without a mount
// it is the rider's own position.
engine::Vec3 Ride::RidePoint() const {
    engine::GameObject* mount = m_Rideable.get();
    if (!mount) return transform().position();
    if (engine::Transform* point = mount->transform().Find("RidePoint")) return point->position();
    return mount->transform().position() + engine::Vec3(0, 1, 0);
}

// A ridden animal hurts what it runs into, in its rider's name; left alone it does not.
void Ride::SwitchMountAttack(bool riding) {
    engine::GameObject* mount = m_Rideable.get();
    CarAttack* attack = mount ? mount->GetComponent<CarAttack>() : nullptr;
    if (!attack) return;
    attack->SetAttacker(riding ? &gameObject() : mount);
    attack->AttackSwitch(riding, false);
}

// The player's body finds a mount by walking into its volume.
void Ride::OnTriggerEnter(engine::Collider& other) {
    if (m_Active || !gameObject().CompareTag("Player")) return;
    if (auto* rideable = other.gameObject().GetComponentInParent<RideableObject>())
        SetRideableObject(&rideable->gameObject());
}

void Ride::OnTriggerExit(engine::Collider& other) {
    if (m_Active || !gameObject().CompareTag("Player")) return;
    auto* rideable = other.gameObject().GetComponentInParent<RideableObject>();
    // Leaving some other mount's volume keeps the choice, which matters where two volumes overlap.
    if (rideable && m_Rideable.get() == &rideable->gameObject()) SetRideableObject(nullptr);
}

void Ride::AbilityStarted() {
    SwitchMountAttack(true);
    if (RigidbodyCharacterController* c = controller()) c->StopMovement();
    if (engine::Rigidbody* rb = controller() ? controller()->rigidbody() : nullptr) rb->isKinematic = true;
}

bool Ride::Move() {
    engine::GameObject* mount = m_Rideable.get();
    // A mount that has gone ends the ride here, before its transform is read.
    if (!mount) {
        StopAbility(true);
        return true;
    }
    transform().SetPositionAndRotation(RidePoint(), mount->transform().rotation());
    return false;
}

void Ride::AbilityStopped() {
    SwitchMountAttack(false);
    if (engine::Rigidbody* rb = controller() ? controller()->rigidbody() : nullptr) rb->isKinematic = false;
    // Sets the rider down one unit along the mount's own -X axis, turned with the mount, so it
    // does not stay on the ride point.
    if (engine::GameObject* mount = m_Rideable.get())
        transform().setPosition(mount->transform().position() + mount->transform().rotation() * engine::Vec3(-1, 0, 0));
}

std::string_view Ride::GetDestinationState(int layer) const {
    return layer == 0 ? std::string_view(m_RideStateName) : std::string_view();
}

}  // namespace game::PlayerRig::Abilities
