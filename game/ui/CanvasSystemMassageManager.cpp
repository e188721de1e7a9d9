/*
 * Shows one line of text on a panel and schedules its own hiding. Awake finds the text object and
 * hides the panel; every Show replaces the line and restarts the countdown.
 */
#include "game/ui/CanvasSystemMassageManager.h"

#include "engine/core/GameObject.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasSystemMassageManager);

void CanvasSystemMassageManager::Reflect(engine::Reflector<CanvasSystemMassageManager>& r) {
    r.field("textMes", &CanvasSystemMassageManager::textMes).method("Hide", &CanvasSystemMassageManager::Hide);
}

void CanvasSystemMassageManager::Awake() {
    instance = engine::Ref<CanvasSystemMassageManager>(this);
    textMes = GetComponentInChildren<engine::Text>(true);
    gameObject().SetActive(false);
}

void CanvasSystemMassageManager::Show(const std::string& text, float seconds) {
    if (engine::Text* line = textMes.get()) line->text = text;
    gameObject().SetActive(true);
    // A new message gets its own full time.
    CancelInvoke(&CanvasSystemMassageManager::Hide);
    // If a 3 s message is followed 2 s later by another of 3 s, the panel hides at 5 s, not at 3
    // s.
    InvokeRealtime(&CanvasSystemMassageManager::Hide, seconds);
}

void CanvasSystemMassageManager::Hide() {
    gameObject().SetActive(false);
}

}  // namespace game
