/*
 * Clears one sports mission when the entrant is on foot and wears the costume that belongs to that
 * mission. The mission table then decides whether anything is still to be cleared.
 */
#include "game/world/TaiikuRunTrophyTrigger.h"

#include "game/world/TrophyManager.h"
#include "game/world/TrophyTrigger.h"

namespace game {

KV_REGISTER_COMPONENT(TaiikuRunTrophyTrigger);

void TaiikuRunTrophyTrigger::Reflect(engine::Reflector<TaiikuRunTrophyTrigger>& r) {
    r.field("m_trophy", &TaiikuRunTrophyTrigger::m_trophy);
}

void TaiikuRunTrophyTrigger::OnTriggerEnter(engine::Collider& other) {
    TrophyTrigger::Entrant who;
    // ReadEntrant fills `who`, so it has to run before OnFoot is asked.
    if (!TrophyTrigger::ReadEntrant(other, who) || !who.OnFoot()) return;
    const auto tid = static_cast<Trophy::ID>(m_trophy);
    // Any other number in m_trophy, the default 0 included, matches no costume and clears nothing.
    const bool dressed = (tid == Trophy::ID::Jugyou_Taiiku_Marathon && who.InJersey()) ||
                         (tid == Trophy::ID::Jugyou_Taiiku_Ballet && who.InSwanCostume()) ||
                         (tid == Trophy::ID::Jugyou_Taiiku_Swim && who.InSwimsuit());
    if (!dressed) return;
    if (TrophyManager* missions = TrophyManager::Instance()) missions->MissionClear(tid);
}

}  // namespace game
