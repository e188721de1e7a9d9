/*
 * Hands a seat to the Sit ability found through an entering collider, and takes it back on exit
 * unless that ability is active.
 */
#include "game/character/SitTrigger.h"

#include "game/character/PlayerVolume.h"
#include "game/character/SitObject.h"
#include "game/character/rig/Abilities/Sit.h"

namespace game {

KV_REGISTER_COMPONENT(SitTrigger);

namespace {
using PlayerRig::Abilities::Sit;
using PlayerVolume::PlayersAbility;
}  // namespace

void SitTrigger::Reflect(engine::Reflector<SitTrigger>& r) {
    r.field("Sitobj", &SitTrigger::Sitobj).field("SitEventInstant", &SitTrigger::SitEventInstant);
}

void SitTrigger::OnTriggerEnter(engine::Collider& other) {
    Sit* sit = PlayersAbility<Sit>(other);
    SitObject* seat = Sitobj.get();
    if (!sit || !seat) return;
    // The flag lives on the seat, so among triggers sharing one seat the last entered decides.
    seat->SitEventInstantON = SitEventInstant;
    sit->SetSitObject(seat);
}

void SitTrigger::OnTriggerExit(engine::Collider& other) {
    Sit* sit = PlayersAbility<Sit>(other);
    // An exit during an active sit leaves both the ability's seat and the flag untouched.
    if (!sit || sit->m_Active) return;
    sit->SetSitObject(nullptr);
    if (SitObject* seat = Sitobj.get()) seat->SitEventInstantON = false;
}

}  // namespace game
