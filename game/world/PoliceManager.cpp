/*
 * Keeps the police strength as a plain counter and answers calls for officers. KeikanChase returns
 * false whatever it is given, and PoliceDie only writes a log line.
 */
#include "game/world/PoliceManager.h"

#include "engine/core/Log.h"

namespace game {

KV_REGISTER_COMPONENT(PoliceManager);

void PoliceManager::Reflect(engine::Reflector<PoliceManager>& r) {
    r.field("PoliceCnt", &PoliceManager::PoliceCnt)
        .field("PoliceCntMax", &PoliceManager::PoliceCntMax)
        .field("PoliceManLive", &PoliceManager::PoliceManLive)
        .field("PoliceWomanLive", &PoliceManager::PoliceWomanLive)
        .method("ResetPoliceMaxCnt", &PoliceManager::ResetPoliceMaxCnt);
}

void PoliceManager::Awake() {
    instance = engine::Ref<PoliceManager>(this);
}

void PoliceManager::ResetPoliceMaxCnt() {
    // The count is set and not added to, so repeated calls leave it at the maximum, 10 by default.
    PoliceCnt = PoliceCntMax;
}

}  // namespace game

namespace game {

bool PoliceManager::KeikanChase(bool /*isKeikan*/, engine::GameObject* /*attacker*/) {
    return false;
}

void PoliceManager::PoliceDie(engine::GameObject* attacker) {
    // A null attacker is allowed and logged as nobody.
    engine::LogInfo("PoliceManager: no officer answers the call against {}", attacker ? attacker->name() : "nobody");
}

}  // namespace game
