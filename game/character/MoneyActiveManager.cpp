/*
 * Stores which money objects were taken and hides them again in a loaded game. Flags and objects
 * are matched by their position in the two lists, so the order of Moneys must stay the same
 * between saving and loading. On the first frame Update loads the flags and, only if that worked,
 * applies them.
 */
#include "game/character/MoneyActiveManager.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "game/core/SaveGameManager.h"
#include "game/core/ShownFlags.h"
#include "game/core/StoredSetting.h"

namespace game {

KV_REGISTER_COMPONENT(MoneyActiveManager);

namespace {

constexpr std::string_view kKeyPrefix = "MoneyFlag";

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
    // One flag per object, all starting as not taken; a failed Load leaves them so.
    MoneyFlag.assign(Moneys.size(), 0);
}

void MoneyActiveManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void MoneyActiveManager::Update() {
    const SaveGameManager* save = SaveGameManager::Instance();
    // The order of the tests matters: without LoadFlag the store is not read, and without usable
    // flags no object's visibility is touched.
    if (save && save->LoadFlag && Load()) CheckMoneyVisible();
    setEnabled(false);
}

void MoneyActiveManager::Save() {
    ShownFlags::Save(Moneys, MoneyFlag, ShownFlags::Key(kKeyPrefix));
}

bool MoneyActiveManager::Load() {
    const std::string key = ShownFlags::Key(kKeyPrefix);
    if (!engine::SaveStore::Main().Exists(key)) return false;
    std::vector<bool> stored;
    if (!StoredSetting::Load(key, stored)) {
        engine::LogWarning("MoneyActiveManager: \"{}\" holds no list of flags; every money object keeps its state",
                           key);
        return false;
    }
    // A list of another length was written for another town: which flag means which object is unknown.
    if (stored.size() != Moneys.size()) {
        engine::LogWarning(
            "MoneyActiveManager: \"{}\" holds {} flags for {} money objects; every money object keeps "
            "its state",
            key, stored.size(), Moneys.size());
        return false;
    }
    // Reached only after both checks, so MoneyFlag is replaced completely or not at all.
    MoneyFlag.assign(stored.begin(), stored.end());
    return true;
}

void MoneyActiveManager::CheckMoneyVisible() {
    ShownFlags::Show(Moneys, MoneyFlag);
}

}  // namespace game
