#include "game/ui/CanvasHelpManager.h"

#include "engine/core/GameObject.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasHelpManager);

void CanvasHelpManager::Reflect(engine::Reflector<CanvasHelpManager>& r) {
    r.method("Show", &CanvasHelpManager::Show);
}

void CanvasHelpManager::Awake() {
    instance = engine::Ref<CanvasHelpManager>(this);
}

void CanvasHelpManager::Show() {
    gameObject().SetActive(true);
}

}  // namespace game
