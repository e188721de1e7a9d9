#include "game/world/ScrubManager.h"

namespace game {

KV_REGISTER_COMPONENT(ScrubManager);

void ScrubManager::Reflect(engine::Reflector<ScrubManager>& r) {
    r.field("ScrubCnt", &ScrubManager::ScrubCnt).method("AddScrub", &ScrubManager::AddScrub);
}

void ScrubManager::Awake() {
    instance = engine::Ref<ScrubManager>(this);
}

void ScrubManager::AddScrub() {
    ++ScrubCnt;
}

}  // namespace game
