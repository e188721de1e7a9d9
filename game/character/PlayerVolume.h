#pragma once
// The player's body behind a collider that entered one of the player's volumes (seats, beds, food,
// the dumbbell rack): only its own solid collider counts, never a trigger or a "Dummy" stand-in.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game::PlayerVolume {

inline engine::GameObject* PlayerOf(const engine::Collider& other) {
    if (other.isTrigger) return nullptr;
    engine::GameObject& go = other.gameObject();
    if (!go.CompareTag("Player") || go.name().find("Dummy") != std::string::npos) return nullptr;
    return &go;
}

// The player's ability of that type behind the collider, or null.
template <typename T>
T* PlayersAbility(const engine::Collider& other) {
    engine::GameObject* player = PlayerOf(other);
    return player ? player->GetComponent<T>() : nullptr;
}

}  // namespace game::PlayerVolume
