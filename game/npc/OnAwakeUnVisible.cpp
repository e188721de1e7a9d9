/*
 * Deactivates the whole game object in Awake, not just this component.
 */
#include "game/npc/OnAwakeUnVisible.h"

#include "engine/core/GameObject.h"

namespace game {

KV_REGISTER_COMPONENT(OnAwakeUnVisible);

void OnAwakeUnVisible::Awake() {
    gameObject().SetActive(false);
}

}  // namespace game
