/*
 * Keeps a count of found creatures and compares it with a target. AddScrub only raises the count;
 * the mission is cleared in ClearCheck, so a caller has to ask ClearCheck after adding.
 * StartMakeScrub, ClearShowScrub and HideInvoke only write to the log.
 */
#include "game/world/ScrubManager.h"

#include "engine/core/Log.h"
#include "game/world/TrophyManager.h"

namespace game {

KV_REGISTER_COMPONENT(ScrubManager);

void ScrubManager::Reflect(engine::Reflector<ScrubManager>& r) {
    using S = ScrubManager;
    r.field("MaxScrub", &S::MaxScrub)
        .field("CollectedScrub", &S::CollectedScrub)
        .method("StartMakeScrub", &S::StartMakeScrub)
        .method("AddScrub", &S::AddScrub)
        .method("ClearShowScrub", &S::ClearShowScrub)
        .method("HideInvoke", &S::HideInvoke);
}

void ScrubManager::Awake() {
    instance = engine::Ref<ScrubManager>(this);
}

void ScrubManager::OnDestroy() {
    // The test keeps a newer instance registered when an older one is destroyed after it.
    if (instance.get() == this) instance = nullptr;
}

void ScrubManager::StartMakeScrub() {
    engine::LogInfo("ScrubManager: the creatures would be placed now ({}/{})", CollectedScrub, MaxScrub);
}

void ScrubManager::AddScrub() {
    ++CollectedScrub;
    engine::LogInfo("ScrubManager: {}/{} found", CollectedScrub, MaxScrub);
}

// With 10 to find, 9 gives false and 10 or more gives true. Each later call asks for the clear and
// the hiding again; MissionClear skips rows already cleared.
bool ScrubManager::ClearCheck() {
    if (CollectedScrub < MaxScrub) return false;
    if (TrophyManager* missions = TrophyManager::Instance()) missions->MissionClear(Trophy::ID::ScrubCollect);
    Invoke(&ScrubManager::HideInvoke, 1);
    return true;
}

void ScrubManager::ClearShowScrub() {
    engine::LogInfo("ScrubManager: the creatures would gather around the cat now");
}

void ScrubManager::HideInvoke() {
    engine::LogInfo("ScrubManager: counter hidden");
}

}  // namespace game
