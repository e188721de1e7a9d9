/*
 * Shows a line of text on a banner and schedules its own hiding. Awake finds the text object and
 * hides the banner; every Show replaces the line and restarts the countdown.
 */
#include "game/ui/CanvasTrophyMessageManager.h"

#include "engine/core/GameObject.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasTrophyMessageManager);

void CanvasTrophyMessageManager::Reflect(engine::Reflector<CanvasTrophyMessageManager>& r) {
    r.field("textMes", &CanvasTrophyMessageManager::textMes).method("Hide", &CanvasTrophyMessageManager::Hide);
}

void CanvasTrophyMessageManager::Awake() {
    instance = engine::Ref<CanvasTrophyMessageManager>(this);
    textMes = GetComponentInChildren<engine::Text>(true);
    gameObject().SetActive(false);
}

void CanvasTrophyMessageManager::Show(const std::string& text, float seconds) {
    if (engine::Text* line = textMes.get()) line->text = text;
    gameObject().SetActive(true);
    // A new banner gets its own full time.
    CancelInvoke(&CanvasTrophyMessageManager::Hide);
    // This timer follows game time: at half the normal time scale, a 3 s banner stays for 6 s of
    // real time.
    Invoke(&CanvasTrophyMessageManager::Hide, seconds);
}

void CanvasTrophyMessageManager::Hide() {
    gameObject().SetActive(false);
}

}  // namespace game
