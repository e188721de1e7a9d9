/*
 * Notes the local rotation of each spring bone in Awake and lists the manager in
 * SystemManager::SpringManagers. StopYure later writes those rotations back by index and disables
 * the component, so Awake has to run before the bones move.
 */
#include "game/charamake/SpringManager.h"

#include <algorithm>

#include "game/core/SystemManager.h"

namespace game::Fennick {

KV_REGISTER_COMPONENT(SpringManager);

void SpringManager::Reflect(engine::Reflector<SpringManager>& r) {
    r.field("springBones", &SpringManager::springBones)
        .method("CheckDisable", &SpringManager::CheckDisable)
        .method("StopYure", &SpringManager::StopYure);
}

void SpringManager::Awake() {
    restRotations_.clear();
    for (const auto& bone : springBones) {
        const engine::Transform* t = bone.get();
        // A missing bone still gets a placeholder entry, so restRotations_ keeps the same indexes
        // as springBones.
        restRotations_.push_back(t ? t->localRotation() : engine::Quat{1, 0, 0, 0});
    }
    auto& list = SystemManager::SpringManagers;
    // Managers of an earlier world are gone; their entries read null.
    std::erase_if(list, [](const engine::Ref<SpringManager>& m) { return !m; });
    list.emplace_back(this);
}

bool SpringManager::CheckDisable() {
    return std::all_of(springBones.begin(), springBones.end(),
                       [](const engine::Ref<engine::Transform>& b) { return static_cast<bool>(b); });
}

void SpringManager::StopYure() {
    // springBones is public and may change length after Awake; only indexes present in both lists
    // are restored.
    const size_t n = std::min(springBones.size(), restRotations_.size());
    for (size_t i = 0; i < n; ++i)
        if (engine::Transform* t = springBones[i].get()) t->setLocalRotation(restRotations_[i]);
    setEnabled(false);
}

}  // namespace game::Fennick
