/*
 * Hands a bed to the Sleep ability that PlayersAbility finds for the entering collider, and clears
 * it again on exit.
 */
#include "game/character/SleepTrigger.h"

#include "game/character/PlayerVolume.h"
#include "game/character/SleepObject.h"
#include "game/character/rig/Abilities/Sleep.h"

namespace game {

KV_REGISTER_COMPONENT(SleepTrigger);

namespace {
using PlayerRig::Abilities::Sleep;
using PlayerVolume::PlayersAbility;
}  // namespace

void SleepTrigger::Reflect(engine::Reflector<SleepTrigger>& r) {
    r.field("m_SleepObject", &SleepTrigger::m_SleepObject);
}

void SleepTrigger::Awake() {
    // A bed assigned beforehand wins; otherwise the one on this object is used.
    if (!m_SleepObject) m_SleepObject = GetComponent<SleepObject>();
}

void SleepTrigger::OnTriggerEnter(engine::Collider& other) {
    Sleep* sleep = PlayersAbility<Sleep>(other);
    if (sleep && m_SleepObject) sleep->SetSleepObject(m_SleepObject.get());
}

void SleepTrigger::OnTriggerExit(engine::Collider& other) {
    Sleep* sleep = PlayersAbility<Sleep>(other);
    // An active Sleep still needs its bed, so leaving the volume then changes nothing.
    if (sleep && !sleep->m_Active) sleep->SetSleepObject(nullptr);
}

}  // namespace game
