/*
 * Hides its object once: the component disables itself first, so a later reactivation stays
 * visible.
 */
#include "game/npc/OnUpdateUnVisible.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

KV_REGISTER_COMPONENT(OnUpdateUnVisible);

void OnUpdateUnVisible::Update() {
    engine::LogInfo("SetActive(false) {}", name());
    setEnabled(false);
    gameObject().SetActive(false);
}

}  // namespace game
