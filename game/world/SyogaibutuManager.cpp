/*
 * Switches the course's current checkpoint object on or off, with Checked as the index into
 * CheckPoint.
 */
#include "game/world/SyogaibutuManager.h"

namespace game {

KV_REGISTER_COMPONENT(SyogaibutuManager);

void SyogaibutuManager::Reflect(engine::Reflector<SyogaibutuManager>& r) {
    r.field("Checked", &SyogaibutuManager::Checked)
        .field("CheckPoint", &SyogaibutuManager::CheckPoint)
        .method("SegwayRide", &SyogaibutuManager::SegwayRide);
}

void SyogaibutuManager::Awake() {
    instance = engine::Ref<SyogaibutuManager>(this);
}

void SyogaibutuManager::SegwayRide(bool show) {
    // The value -1 and any index from the list's size upward do nothing, so the access below stays
    // in range.
    if (Checked < 0 || static_cast<size_t>(Checked) >= CheckPoint.size()) return;
    if (engine::GameObject* point = CheckPoint[static_cast<size_t>(Checked)].get()) point->SetActive(show);
}

}  // namespace game
