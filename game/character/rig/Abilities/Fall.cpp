/*
 * Starts a fall from the controller's ground flag and the body's vertical speed, and ends it on
 * the ground flag alone.
 */
#include "game/character/rig/Abilities/Fall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(Fall);

void Fall::Reflect(engine::Reflector<Fall>& r) {
    r.field("m_MinFallSpeed", &Fall::m_MinFallSpeed).field("m_StateName", &Fall::m_StateName);
}

bool Fall::CanStartAbility() {
    RigidbodyCharacterController* c = controller();
    engine::Rigidbody* rb = c ? c->rigidbody() : nullptr;
    // With the default 0.5 a vertical speed of -0.6 starts the fall and -0.5 does not, so slight
    // dips off the ground are ignored.
    return c && rb && !c->m_Grounded && rb->velocity().y < -m_MinFallSpeed;
}

bool Fall::CanStopAbility() {
    RigidbodyCharacterController* c = controller();
    return !c || c->m_Grounded;
}

std::string_view Fall::GetDestinationState(int layer) const {
    return layer == 0 ? std::string_view(m_StateName) : std::string_view();
}

}  // namespace game::PlayerRig::Abilities
