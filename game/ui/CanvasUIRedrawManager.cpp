/*
 * Passes a request to redraw on to a list of localized images, which is filled through reflection
 * and not here.
 */
#include "game/ui/CanvasUIRedrawManager.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasUIRedrawManager);

void CanvasUIRedrawManager::Reflect(engine::Reflector<CanvasUIRedrawManager>& r) {
    r.field("LocalizeUI", &CanvasUIRedrawManager::LocalizeUI);
    r.method("RedrawUILocalize", &CanvasUIRedrawManager::RedrawUILocalize);
}

void CanvasUIRedrawManager::Awake() {
    instance = engine::Ref<CanvasUIRedrawManager>(this);
}

void CanvasUIRedrawManager::RedrawUILocalize() {
    // The member hides the type of the same name, hence the qualified type below. Empty references
    // are skipped.
    for (const auto& entry : LocalizeUI)
        if (game::LocalizeUI* ui = entry.get()) ui->ChangeImage();
}

}  // namespace game
