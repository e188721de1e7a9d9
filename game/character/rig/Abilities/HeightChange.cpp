/*
 * Supplies two tunable values, a collider height offset and an animator state name, and leaves
 * starting, stopping and movement to the Ability base.
 */
#include "game/character/rig/Abilities/HeightChange.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(HeightChange);

void HeightChange::Reflect(engine::Reflector<HeightChange>& r) {
    r.field("m_HeightAdjustment", &HeightChange::m_HeightAdjustment).field("m_StateName", &HeightChange::m_StateName);
}

// Layers above 0 get an empty view; the view for layer 0 points into m_StateName.
std::string_view HeightChange::GetDestinationState(int layer) const {
    return layer == 0 ? std::string_view(m_StateName) : std::string_view();
}

}  // namespace game::PlayerRig::Abilities
