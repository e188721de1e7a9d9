#include "game/character/MoneyActiveManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "game/core/SaveGameManager.h"
#include "game/core/StoredSetting.h"

namespace game {

KV_REGISTER_COMPONENT(MoneyActiveManager);

namespace {

std::string FlagKey() {
    const SaveGameManager* save = SaveGameManager::Instance();
    return "MoneyFlag" + (save ? save->SlotStr() : SaveGameManager::SlotSuffix(0));
}

}  // namespace

void MoneyActiveManager::Reflect(engine::Reflector<MoneyActiveManager>& r) {
    using M = MoneyActiveManager;
    r.field("Moneys", &M::Moneys)
        .field("MoneyFlag", &M::MoneyFlag)
        .method("Save", &M::Save)
        .method("Load", &M::Load)
        .method("CheckMoneyVisible", &M::CheckMoneyVisible);
}

void MoneyActiveManager::Awake() {
    instance = engine::Ref<MoneyActiveManager>(this);
    MoneyFlag.assign(Moneys.size(), 0);
}

void MoneyActiveManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void MoneyActiveManager::Update() {
    const SaveGameManager* save = SaveGameManager::Instance();
    if (save && save->LoadFlag && Load()) CheckMoneyVisible();
    setEnabled(false);
}

void MoneyActiveManager::Save() {
    MoneyFlag.assign(Moneys.size(), 0);
    std::vector<bool> flags(Moneys.size(), false);
    for (size_t i = 0; i < Moneys.size(); ++i) {
        const engine::GameObject* money = Moneys[i].get();
        const bool taken = !money || !money->activeSelf();
        MoneyFlag[i] = taken ? 1 : 0;
        flags[i] = taken;
    }
    if (SaveGameManager* save = SaveGameManager::Instance()) {
        save->Store(FlagKey(), flags);
        return;
    }
    StoredSetting::Save(FlagKey(), flags);
}

bool MoneyActiveManager::Load() {
    const std::string key = FlagKey();
    if (!engine::SaveStore::Main().Exists(key)) return false;
    std::vector<bool> stored;
    if (!StoredSetting::Load(key, stored)) {
        engine::LogWarning("MoneyActiveManager: \"{}\" holds no list of flags; every money object keeps its state", key);
        return false;
    }
    // A list of another length was written for another town: which flag means which object is unknown.
    if (stored.size() != Moneys.size()) {
        engine::LogWarning("MoneyActiveManager: \"{}\" holds {} flags for {} money objects; every money object keeps "
                           "its state",
                           key, stored.size(), Moneys.size());
        return false;
    }
    MoneyFlag.assign(stored.begin(), stored.end());
    return true;
}

void MoneyActiveManager::CheckMoneyVisible() {
    const size_t n = std::min(Moneys.size(), MoneyFlag.size());
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* money = Moneys[i].get();
        if (!money) continue;
        const bool shown = MoneyFlag[i] == 0;
        if (money->activeSelf() != shown) money->SetActive(shown);
    }
}

}  // namespace game
