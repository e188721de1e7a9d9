#include "game/ui/CanvasSystemMassageManager.h"

#include "engine/core/GameObject.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasSystemMassageManager);

void CanvasSystemMassageManager::Reflect(engine::Reflector<CanvasSystemMassageManager>& r) {
    r.method("Hide", &CanvasSystemMassageManager::Hide);
}

void CanvasSystemMassageManager::Awake() {
    instance = engine::Ref<CanvasSystemMassageManager>(this);
}

void CanvasSystemMassageManager::Hide() {
    gameObject().SetActive(false);
}

}  // namespace game
