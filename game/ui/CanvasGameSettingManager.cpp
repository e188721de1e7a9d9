#include "game/ui/CanvasGameSettingManager.h"

#include "game/core/SaveGameManager.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasGameSettingManager);

void CanvasGameSettingManager::Reflect(engine::Reflector<CanvasGameSettingManager>& r) {
    r.field("AdsMark_Child", &CanvasGameSettingManager::AdsMark_Child)
        .field("AdsMark_Cat", &CanvasGameSettingManager::AdsMark_Cat)
        .field("CarInsultToggle", &CanvasGameSettingManager::CarInsultToggle)
        .field("Select", &CanvasGameSettingManager::Select)
        .method("UnlockRedraw", &CanvasGameSettingManager::UnlockRedraw)
        .method("SelectCharacter", &CanvasGameSettingManager::SelectCharacter);
}

void CanvasGameSettingManager::Awake() {
    instance = engine::Ref<CanvasGameSettingManager>(this);
}

void CanvasGameSettingManager::UnlockRedraw() {
    const SaveGameManager* save = SaveGameManager::Instance();
    if (!save) return;
    if (save->Unlock_Chara[kChildBody] && AdsMark_Child) AdsMark_Child->SetActive(false);
    if (save->Unlock_Chara[kCatButlerBody] && AdsMark_Cat) AdsMark_Cat->SetActive(false);
    if (engine::Toggle* toggle = CarInsultToggle.get()) toggle->SetIsOnWithoutNotify(save->CarInsult);
}

void CanvasGameSettingManager::SelectCharacter(int n) {
    CharaNum = n;
    for (size_t i = 0; i < Select.size(); ++i)
        if (Select[i]) Select[i]->SetActive(static_cast<int>(i) == n);
}

}  // namespace game
