/*
 * Lends the player's GenericAction ability what it needs while the player is inside the volume,
 * and takes it back on leaving. Entry sets the action type and the object to disable, and with
 * OnSit also hands over the seat found above this object; exit clears the type and the object.
 */
#include "game/character/EatTrigger.h"

#include "game/character/PlayerVolume.h"
#include "game/character/SitObject.h"
#include "game/character/rig/Abilities/GenericAction.h"
#include "game/character/rig/Abilities/Sit.h"

namespace game {

KV_REGISTER_COMPONENT(EatTrigger);

namespace {
using PlayerRig::Abilities::GenericAction;
using PlayerRig::Abilities::Sit;
using PlayerVolume::PlayersAbility;
}  // namespace

void EatTrigger::Reflect(engine::Reflector<EatTrigger>& r) {
    r.field("actionType", &EatTrigger::actionType).field("OnSit", &EatTrigger::OnSit);
}

void EatTrigger::OnTriggerEnter(engine::Collider& other) {
    GenericAction* action = PlayersAbility<GenericAction>(other);
    // Colliders that yield no player ability are ignored, and an object already inactive in the
    // hierarchy offers nothing.
    if (!action || !gameObject().activeInHierarchy()) return;
    action->actionType = static_cast<GenericAction::Type>(actionType);
    action->StopOnSitEnd = true;
    action->DisableObject = &gameObject();
    if (!OnSit) return;
    SitObject* seat = gameObject().GetComponentInParent<SitObject>();
    if (Sit* sit = action->gameObject().GetComponent<Sit>(); sit && seat) sit->SetSitObject(seat);
}

void EatTrigger::OnTriggerExit(engine::Collider& other) {
    GenericAction* action = PlayersAbility<GenericAction>(other);
    if (!action) return;
    action->DisableObject = nullptr;
    action->actionType = GenericAction::Type::None;
    // A seated volume serves one visit: its collider goes off on leaving, so another entry needs
    // it enabled again from elsewhere.
    if (OnSit)
        if (auto* col = GetComponent<engine::Collider>()) col->setEnabled(false);
}

}  // namespace game
