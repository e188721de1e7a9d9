/*
 * Lists the manager in SystemManager::YureManagers when it awakes and reports whether its bones
 * are all present. It keeps no rest pose.
 */
#include "game/charamake/YureManager.h"

#include <algorithm>

#include "game/core/SystemManager.h"

namespace game::Yuremono {

KV_REGISTER_COMPONENT(YureManager);

void YureManager::Reflect(engine::Reflector<YureManager>& r) {
    r.field("yureBones", &YureManager::yureBones)
        .method("CheckDisable", &YureManager::CheckDisable)
        .method("StopYure", &YureManager::StopYure);
}

void YureManager::Awake() {
    // The list is shared by all managers and outlives a world, so dead entries are dropped before
    // this one is added.
    auto& list = SystemManager::YureManagers;
    // Managers of an earlier world are gone; their entries read null.
    std::erase_if(list, [](const engine::Ref<YureManager>& m) { return !m; });
    list.emplace_back(this);
}

bool YureManager::CheckDisable() {
    // An empty bone list counts as complete and gives true.
    return std::all_of(yureBones.begin(), yureBones.end(),
                       [](const engine::Ref<engine::Transform>& b) { return static_cast<bool>(b); });
}

}  // namespace game::Yuremono
