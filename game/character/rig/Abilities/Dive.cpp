/*
 * Lets a swimmer dive: it can start only while the Swim ability is active and flying is not, and
 * it mirrors its start and stop in static flags on SystemManager.
 */
#include "game/character/rig/Abilities/Dive.h"

#include "engine/core/GameObject.h"
#include "game/character/rig/Abilities/Swim.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SystemManager.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(Dive);

void Dive::Reflect(engine::Reflector<Dive>& r) {
    r.field("m_MinDiveDepth", &Dive::m_MinDiveDepth).field("m_StateName", &Dive::m_StateName);
}

bool Dive::CanStartAbility() {
    if (const RigidbodyCharacterController* c = controller(); c && c->FlyActive()) return false;
    Swim* swim = gameObject().GetComponent<Swim>();
    return swim && swim->m_Active;
}

void Dive::AbilityStarted() {
    SystemManager::DiveModeNow = true;
    if (SystemManager* world = SystemManager::Instance()) world->Touch_ChangeButtonVisible_Dive();
}

void Dive::AbilityStopped() {
    // Both flags are static, so they change even without a SystemManager instance. Leaving a dive
    // also raises SwimModeCancel, which nothing here lowers again.
    SystemManager::DiveModeNow = false;
    SystemManager::SwimModeCancel = true;
}

std::string_view Dive::GetDestinationState(int layer) const {
    return layer == 0 ? std::string_view(m_StateName) : std::string_view();
}

}  // namespace game::PlayerRig::Abilities
