#include "game/core/PickupItemActiveManager.h"

#include <algorithm>
#include <string>

#include "game/core/SaveGameManager.h"
#include "game/core/StoredSetting.h"

namespace game {

KV_REGISTER_COMPONENT(PickupItemActiveManager);

namespace {

std::string FlagKey() {
    const SaveGameManager* save = SaveGameManager::Instance();
    return "IGetFlag" + (save ? save->SlotStr() : SaveGameManager::SlotSuffix(0));
}

}  // namespace

void PickupItemActiveManager::Reflect(engine::Reflector<PickupItemActiveManager>& r) {
    r.field("Items", &PickupItemActiveManager::Items)
        .field("IGetFlag", &PickupItemActiveManager::IGetFlag)
        .method("Load", &PickupItemActiveManager::Load)
        .method("CheckItemVisible", &PickupItemActiveManager::CheckItemVisible)
        .method("Save", &PickupItemActiveManager::Save);
}

void PickupItemActiveManager::Awake() {
    instance = engine::Ref<PickupItemActiveManager>(this);
    IGetFlag.assign(Items.size(), 0);
}

void PickupItemActiveManager::Update() {
    const SaveGameManager* save = SaveGameManager::Instance();
    if (save && save->LoadFlag && Load()) CheckItemVisible();
    setEnabled(false);
}

bool PickupItemActiveManager::Load() {
    std::vector<bool> stored;
    if (!StoredSetting::Load(FlagKey(), stored)) return false;
    if (IGetFlag.size() < Items.size()) IGetFlag.resize(Items.size(), 0);
    const size_t common = std::min(stored.size(), IGetFlag.size());
    for (size_t i = 0; i < common; ++i) IGetFlag[i] = stored[i] ? 1 : 0;
    return true;
}

void PickupItemActiveManager::CheckItemVisible() {
    const size_t n = std::min(Items.size(), IGetFlag.size());
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* item = Items[i].get();
        if (!item) continue;
        const bool shown = IGetFlag[i] == 0;
        if (item->activeSelf() != shown) item->SetActive(shown);
    }
}

void PickupItemActiveManager::Save() {
    IGetFlag.assign(Items.size(), 0);
    std::vector<bool> flags(Items.size(), false);
    for (size_t i = 0; i < Items.size(); ++i) {
        const engine::GameObject* item = Items[i].get();
        // A pickup that is gone from the scene was taken as surely as a hidden one.
        const bool taken = !item || !item->activeSelf();
        IGetFlag[i] = taken ? 1 : 0;
        flags[i] = taken;
    }
    // Through the save's own writes, so a save cut short keeps the previous flags too.
    if (SaveGameManager* save = SaveGameManager::Instance()) {
        save->Store(FlagKey(), flags);
        return;
    }
    StoredSetting::Save(FlagKey(), flags);
}

}  // namespace game
