/*
 * Fills a dialogue panel with a speaker and a speech, then makes it visible, through the instance
 * that Awake stores before hiding the panel.
 */
#include "game/ui/CanvasSerihuLongManager.h"

#include "engine/core/GameObject.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasSerihuLongManager);

void CanvasSerihuLongManager::Reflect(engine::Reflector<CanvasSerihuLongManager>& r) {
    r.field("Sname", &CanvasSerihuLongManager::Sname).field("Schat", &CanvasSerihuLongManager::Schat);
}

void CanvasSerihuLongManager::Awake() {
    instance = engine::Ref<CanvasSerihuLongManager>(this);
    gameObject().SetActive(false);
}

void CanvasSerihuLongManager::Show(const std::string& name, const std::string& text) {
    // A missing text object is skipped; the panel still opens with the other one.
    if (engine::Text* speaker = Sname.get()) speaker->text = name;
    if (engine::Text* speech = Schat.get()) speech->text = text;
    gameObject().SetActive(true);
}

}  // namespace game
