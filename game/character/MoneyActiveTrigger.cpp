/*
 * Reveals a money object and reports a mission as cleared on the first contact that qualifies.
 * GotFlag shuts the trigger after that contact, whether or not a money object or a trophy manager
 * was there.
 */
#include "game/character/MoneyActiveTrigger.h"

#include "engine/physics/Collider.h"
#include "game/core/SystemManager.h"
#include "game/world/TrophyManager.h"

namespace game {

KV_REGISTER_COMPONENT(MoneyActiveTrigger);

void MoneyActiveTrigger::Reflect(engine::Reflector<MoneyActiveTrigger>& r) {
    using M = MoneyActiveTrigger;
    r.field("MoneyObj", &M::MoneyObj)
        .field("MoneyNum", &M::MoneyNum)
        .field("CarOnly", &M::CarOnly)
        .field("GotFlag", &M::GotFlag);
}

void MoneyActiveTrigger::OnTriggerEnter(engine::Collider& other) {
    if (GotFlag) return;
    if (CarOnly) {
        const SystemManager* world = SystemManager::Instance();
        // The tag alone is not enough: a car that rolls in while the player is not driving leaves
        // the trigger armed.
        if (!other.CompareTag("Car") || !world || !world->DriveModeNow) return;
    }
    GotFlag = true;
    if (engine::GameObject* money = MoneyObj.get(); money && !money->activeSelf()) money->SetActive(true);
    if (TrophyManager* missions = TrophyManager::Instance()) missions->MissionClear(Trophy::ID::CarSchoolRoof);
}

}  // namespace game
