/*
 * Keeps the game-setting menu in step with the game: the chosen body's highlight, the ad marks of
 * locked bodies, the marks of dead ones and the car-insult toggle. The choice is static, so Awake
 * can apply it again to a new panel. The redraw methods only copy state from the save and the
 * world into the menu.
 */
#include "game/ui/CanvasGameSettingManager.h"

#include "engine/ui/Button.h"
#include "game/character/rig/Health.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SystemManager.h"
#include "game/ui/AdManager.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasGameSettingManager);

void CanvasGameSettingManager::Reflect(engine::Reflector<CanvasGameSettingManager>& r) {
    using C = CanvasGameSettingManager;
    r.field("AdsMark_Child", &C::AdsMark_Child)
        .field("AdsMark_Cat", &C::AdsMark_Cat)
        .field("AdsMark_Car1", &C::AdsMark_Car1)
        .field("AdsMark_Car2", &C::AdsMark_Car2)
        .field("MarkDown", &C::MarkDown)
        .field("CarInsultToggle", &C::CarInsultToggle)
        .field("Select", &C::Select)
        .field("ScrollRect", &C::ScrollRect)
        .method("UnlockRedraw", &C::UnlockRedraw)
        .method("SelectCharacter", &C::SelectCharacter)
        .method("SetCarInsult", &C::SetCarInsult)
        .method("ScrollReset", &C::ScrollReset);
}

void CanvasGameSettingManager::Awake() {
    instance = engine::Ref<CanvasGameSettingManager>(this);
    gameObject().SetActive(false);
    ScrollReset();
    SelectCharacter(CharaNum);
    if (AdManager* ads = AdManager::Instance()) ads->PlayNative();
}

void CanvasGameSettingManager::OnEnable() {
    // The scroll position is reset shortly after each opening rather than at once.
    Invoke(&CanvasGameSettingManager::ScrollReset, 0.1f);
}

void CanvasGameSettingManager::ScrollReset() {
    if (engine::RectTransform* content = ScrollRect.get()) content->anchoredPosition = {0, 0};
}

void CanvasGameSettingManager::UnlockRedraw() {
    const SaveGameManager* save = SaveGameManager::Instance();
    if (!save) return;
    // Marks are only hidden here; a body that is still locked keeps its mark as it is.
    if (save->Unlock_Chara[kChildBody] && AdsMark_Child) AdsMark_Child->SetActive(false);
    if (save->Unlock_Chara[kCatButlerBody] && AdsMark_Cat) AdsMark_Cat->SetActive(false);
    SetCarInsult(save->CarInsult);
}

void CanvasGameSettingManager::DownMarksRedraw(const SystemManager& world) {
    for (size_t i = 0; i < MarkDown.size(); ++i) {
        engine::GameObject* mark = MarkDown[i].get();
        if (!mark) continue;
        const engine::GameObject* body = i < world.ChangeCharacter.size() ? world.ChangeCharacter[i].get() : nullptr;
        const auto* health = body ? body->GetComponent<PlayerRig::Health>() : nullptr;
        // A missing body or one without health counts as alive.
        const bool dead = health && health->m_CurrentHealth <= 0;
        // The mark's active flag doubles as the last known state, so the button is touched only
        // when that state changes.
        if (mark->activeSelf() == dead) continue;
        mark->SetActive(dead);
        if (auto* button = mark->GetComponentInParent<engine::Button>()) button->setInteractable(!dead);
    }
}

void CanvasGameSettingManager::SelectCharacter(int n) {
    CharaNum = n;
    // A number outside the list, such as -1, leaves no highlight on.
    for (size_t i = 0; i < Select.size(); ++i)
        if (Select[i]) Select[i]->SetActive(static_cast<int>(i) == n);
}

void CanvasGameSettingManager::SetCarInsult(bool on) {
    // Set without notifying, so showing the saved value does not act like a click.
    if (engine::Toggle* toggle = CarInsultToggle.get()) toggle->SetIsOnWithoutNotify(on);
}

}  // namespace game
