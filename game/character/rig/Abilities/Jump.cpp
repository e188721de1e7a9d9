/*
 * Gives one upward kick per jump, spread over several calls: AbilityStarted marks the kick as
 * pending, the next Move delivers it, and CanStopAbility lets the jump end once the body is
 * grounded again.
 */
#include "game/character/rig/Abilities/Jump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(Jump);

void Jump::Reflect(engine::Reflector<Jump>& r) {
    r.field("m_Force", &Jump::m_Force).field("m_StateName", &Jump::m_StateName);
}

bool Jump::CanStartAbility() {
    RigidbodyCharacterController* c = controller();
    return c && c->m_Grounded && !c->FlyActive();
}

// The kick must be delivered and at least three Move calls counted, so a ground contact left over
// from take-off cannot end the jump.
bool Jump::CanStopAbility() {
    RigidbodyCharacterController* c = controller();
    return !c || (!pending_ && steps_ > 2 && c->m_Grounded);
}

void Jump::AbilityStarted() {
    pending_ = true;
    steps_ = 0;
}

bool Jump::Move() {
    ++steps_;
    if (!pending_) return true;
    pending_ = false;
    RigidbodyCharacterController* c = controller();
    if (!c) return true;
    c->LeaveGround();
    // At a vertical speed of -2 with m_Force 5 this adds 7, so earlier falling does not weaken the
    // jump.
    c->AddVelocity(engine::Vec3(0, m_Force - c->m_Velocity.y, 0));
    return true;
}

std::string_view Jump::GetDestinationState(int layer) const {
    return layer == 0 ? std::string_view(m_StateName) : std::string_view();
}

}  // namespace game::PlayerRig::Abilities
