/*
 * Switches the player's GenericAction to Danberu on entering the volume and to None on leaving; a
 * collider for which PlayersAbility returns null is ignored.
 */
#include "game/character/DanbelTrigger.h"

#include "game/character/PlayerVolume.h"
#include "game/character/rig/Abilities/GenericAction.h"

namespace game {

KV_REGISTER_COMPONENT(DanbelTrigger);

namespace {
using PlayerRig::Abilities::GenericAction;
using PlayerVolume::PlayersAbility;
}  // namespace

void DanbelTrigger::OnTriggerEnter(engine::Collider& other) {
    if (GenericAction* action = PlayersAbility<GenericAction>(other)) action->actionType = GenericAction::Type::Danberu;
}

void DanbelTrigger::OnTriggerExit(engine::Collider& other) {
    // None is written whatever type the action holds by then.
    if (GenericAction* action = PlayersAbility<GenericAction>(other)) action->actionType = GenericAction::Type::None;
}

}  // namespace game
