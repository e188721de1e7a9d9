/*
 * Follows the passage with one signed counter: the sign is the direction and the size is the
 * number of volumes passed in order.
 */
#include "game/world/SuiroManager.h"

#include "game/world/TrophyManager.h"

namespace game {

KV_REGISTER_COMPONENT(SuiroManager);

namespace {

constexpr auto kSuiroMission = Trophy::ID::Suiro;

}  // namespace

void SuiroManager::Reflect(engine::Reflector<SuiroManager>& r) {
    r.field("SuiroTuka", &SuiroManager::SuiroTuka).method("SuiroEnter", &SuiroManager::SuiroEnter);
}

void SuiroManager::Awake() {
    instance = engine::Ref<SuiroManager>(this);
}

void SuiroManager::ClearMission() {
    // The mission table ignores a mission already cleared.
    if (TrophyManager* missions = TrophyManager::Instance()) missions->MissionClear(kSuiroMission);
}

// From 0, volume 4 gives -1; then 4 + -1 = 3 is the volume expected next, and it gives -2.
void SuiroManager::SuiroEnter(int num) {
    const int s = SuiroTuka;
    // A finished passage stays finished, and any later volume asks for the clear again, which
    // helps if no mission table was there before.
    if (s == 4 || s == -4) return ClearMission();
    // Forward: 0,1,2,3 step on with volumes 1,2,3,4. Backward: 0,-1,-2,-3 with volumes 4,3,2,1.
    if (s >= 0 && num == s + 1) {
        SuiroTuka = num;
    } else if (s <= 0 && num == 4 + s) {
        SuiroTuka = s - 1;
    } else {
        return;
    }
    if (SuiroTuka == 4 || SuiroTuka == -4) ClearMission();
}

}  // namespace game
