#include "game/ui/DebugDVisible.h"

#include "engine/core/GameObject.h"
#include "game/core/SoundManager.h"

namespace game {

KV_REGISTER_COMPONENT(DebugDVisible);

void DebugDVisible::Reflect(engine::Reflector<DebugDVisible>&) {}

void DebugDVisible::Update() {
    const SoundManager* sound = SoundManager::Instance();
    // Without the sound service there is no logging either.
    if (sound && sound->LogON) return;
    gameObject().SetActive(false);
}

}  // namespace game
