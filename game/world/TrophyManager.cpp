#include "game/world/TrophyManager.h"

namespace game {

KV_REGISTER_COMPONENT(TrophyManager);

void TrophyManager::Reflect(engine::Reflector<TrophyManager>& r) {
    r.field("trophys", &TrophyManager::trophys)
        .property("ScrubCollectRunning", &TrophyManager::ScrubCollectRunningValue,
                  &TrophyManager::SetScrubCollectRunning)
        .method("MissionClear", &TrophyManager::MissionClearByNumber);
}

void TrophyManager::Awake() {
    instance = engine::Ref<TrophyManager>(this);
    ScrubCollectRunning = false;
}

void TrophyManager::MissionClear(Trophy::ID tid) {
    for (Trophy& row : trophys)
        if (row.tID == tid && !row.Clear) row.Clear = true;
}

bool TrophyManager::MissionCheck(Trophy::ID tid) const {
    for (const Trophy& row : trophys)
        if (row.tID == tid) return row.Clear;
    return false;
}

}  // namespace game
