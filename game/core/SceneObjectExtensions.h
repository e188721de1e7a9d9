#pragma once
// Small questions about scene objects.
#include "engine/core/GameObject.h"

namespace game {

class SceneObjectExtensions {
public:
    template <typename T>
    static bool HasComponent(const engine::GameObject* obj) {
        return obj && obj->GetComponent<T>() != nullptr;
    }
};

}  // namespace game
