#include "game/world/PoliceManager.h"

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
    PoliceCnt = PoliceCntMax;
}

}  // namespace game
