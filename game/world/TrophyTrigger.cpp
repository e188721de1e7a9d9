/*
 * Turns the player's entry into a volume into a cleared mission. OnTriggerEnter lets ReadEntrant
 * filter the collider and take a snapshot of the player's state, then picks the rule by m_trophy.
 * The marathon clears directly, while the ballet goes through BalletEntry, which also switches the
 * dance on and off. Without a TrophyManager instance the clear is dropped.
 */
#include "game/world/TrophyTrigger.h"

#include <string_view>

#include "engine/physics/Collider.h"
#include "game/character/rig/Abilities/GenericAnime.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SystemManager.h"
#include "game/world/TrophyManager.h"

namespace game {

KV_REGISTER_COMPONENT(TrophyTrigger);

namespace {

// The jet pack, the segway, a mount and a car are abilities of the controller, found by their names.
bool AbilityActive(const PlayerRig::RigidbodyCharacterController& c, std::string_view type) {
    // Having the ability is not enough, it must be active. The match is on the type's name, so a
    // renamed ability class would silently stop counting.
    for (const auto& ref : c.abilities())
        if (const PlayerRig::Ability* a = ref.get(); a && a->m_Active && a->type().name() == type) return true;
    return false;
}

void Clear(Trophy::ID tid) {
    if (TrophyManager* missions = TrophyManager::Instance()) missions->MissionClear(tid);
}

}  // namespace

void TrophyTrigger::Reflect(engine::Reflector<TrophyTrigger>& r) {
    r.field("m_trophy", &TrophyTrigger::m_trophy);
}

bool TrophyTrigger::ReadEntrant(const engine::Collider& other, Entrant& out) {
    if (other.isTrigger || !other.CompareTag("Player")) return false;
    const engine::GameObject& body = other.gameObject();
    out.name = body.name();
    out.controller = body.GetComponentInParent<PlayerRig::RigidbodyCharacterController>();
    // Without a controller the four flags stay false, so OnFoot is true for such a body.
    if (const PlayerRig::RigidbodyCharacterController* c = out.controller) {
        out.flying = AbilityActive(*c, "Fly");
        out.onSegway = AbilityActive(*c, "SegwayRide");
        out.riding = AbilityActive(*c, "Ride");
        out.driving = AbilityActive(*c, "DriveRolvaneVehicle");
    }
    return true;
}

void TrophyTrigger::OnTriggerEnter(engine::Collider& other) {
    Entrant who;
    if (!ReadEntrant(other, who)) return;
    switch (static_cast<Trophy::ID>(m_trophy)) {
        case Trophy::ID::Jugyou_Taiiku_Marathon: {
            const SystemManager* world = SystemManager::Instance();
            // GameTime counts seconds of the day: 30600 / 3600 = 8.5, so 08:30 itself already
            // counts.
            if (who.OnFoot() && who.InJersey() && world && world->GameTime >= kMarathonStart)
                Clear(Trophy::ID::Jugyou_Taiiku_Marathon);
            return;
        }
        case Trophy::ID::Jugyou_Taiiku_Ballet:
            // Flying in counts: the swan may land in the hall.
            if (!who.onSegway && !who.riding && !who.driving && who.InSwanCostume()) BalletEntry(who);
            return;
        default:
            return;
    }
}

void TrophyTrigger::BalletEntry(const Entrant& who) {
    PlayerRig::RigidbodyCharacterController* c = who.controller;
    const auto* dance = c ? c->GetAbility<PlayerRig::Abilities::GenericAnime>() : nullptr;
    // An active generic animation, whichever it is, is stopped, and the mission is left alone on
    // that entry.
    if (dance && dance->m_Active) {
        c->TryStopGenericAnime();
        return;
    }
    Clear(Trophy::ID::Jugyou_Taiiku_Ballet);
    // Only the dance needs a controller; the mission is cleared before and without it.
    if (c) c->TryStartGenericAnime("DanceRotate", "DanceRotate", false, true, false);
}

}  // namespace game
