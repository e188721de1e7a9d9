/*
 * Shows or hides the boats as a group, judging the state of the whole group by a single boat.
 */
#include "game/world/SwanManager.h"

namespace game {

KV_REGISTER_COMPONENT(SwanManager);

void SwanManager::Reflect(engine::Reflector<SwanManager>& r) {
    r.field("Swans", &SwanManager::Swans)
        .method("SwanShow", &SwanManager::SwanShow)
        .method("SwanHide", &SwanManager::SwanHide);
}

void SwanManager::Awake() {
    instance = engine::Ref<SwanManager>(this);
}

void SwanManager::SwanShow() {
    // The last boat stands for the group: if it is shown, hidden boats before it stay hidden.
    // SwanHide tests the first one instead.
    if (Swans.empty() || !Swans.back() || Swans.back()->activeSelf()) return;
    for (const auto& swan : Swans)
        if (swan) swan->SetActive(true);
}

void SwanManager::SwanHide() {
    if (Swans.empty() || !Swans.front() || !Swans.front()->activeSelf()) return;
    for (const auto& swan : Swans)
        if (swan && swan->activeSelf()) swan->SetActive(false);
}

}  // namespace game
