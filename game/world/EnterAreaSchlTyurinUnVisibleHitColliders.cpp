/*
 * Checks num once in Awake, then hands out a pointer to one element of a shared static array, or
 * null when num was out of range.
 */
#include "game/world/EnterAreaSchlTyurinUnVisibleHitColliders.h"

#include "engine/core/Log.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaSchlTyurinUnVisibleHitColliders);

void EnterAreaSchlTyurinUnVisibleHitColliders::Reflect(
    engine::Reflector<EnterAreaSchlTyurinUnVisibleHitColliders>& r) {
    r.field("num", &EnterAreaSchlTyurinUnVisibleHitColliders::num);
}

void EnterAreaSchlTyurinUnVisibleHitColliders::Awake() {
    const int count = static_cast<int>(SystemManager::Visible_SchlTyurinCollHits.size());
    if (num >= 0 && num < count) {
        // Flag reads this copy, so changing num after Awake neither moves the volume to another
        // element nor takes it out of bounds.
        index_ = num;
        return;
    }
    index_ = -1;
    engine::LogWarning("EnterAreaSchlTyurinUnVisibleHitColliders on {}: num {} is not 0..{}, the volume keeps no flag",
                       name(), num, count - 1);
}

bool* EnterAreaSchlTyurinUnVisibleHitColliders::Flag() {
    // The test must come before the cast below, since -1 as a size_t would be a huge index.
    if (index_ < 0) return nullptr;
    return &SystemManager::Visible_SchlTyurinCollHits[static_cast<size_t>(index_)];
}

}  // namespace game
