/*
 * Keeps one taken flag per entry of Items. Awake clears the flags, the first Update brings in the
 * stored ones for a loaded game and applies them, and Save hands items and flags to ShownFlags.
 * Flags match items by position alone, so reordering Items would give old flags to other pickups.
 */
#include "game/core/PickupItemActiveManager.h"

#include <algorithm>
#include <string_view>

#include "game/core/SaveGameManager.h"
#include "game/core/ShownFlags.h"
#include "game/core/StoredSetting.h"

namespace game {

KV_REGISTER_COMPONENT(PickupItemActiveManager);

namespace {

constexpr std::string_view kKeyPrefix = "IGetFlag";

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
    // Visibility is touched only when a game is being loaded and flags were stored; a new game
    // leaves the pickups as placed.
    if (save && save->LoadFlag && Load()) CheckItemVisible();
    setEnabled(false);
}

bool PickupItemActiveManager::Load() {
    std::vector<bool> stored;
    if (!StoredSetting::Load(ShownFlags::Key(kKeyPrefix), stored)) return false;
    if (IGetFlag.size() < Items.size()) IGetFlag.resize(Items.size(), 0);
    // With 3 stored flags and 5 items, the first 3 are copied and the last 2 keep their present
    // value.
    const size_t common = std::min(stored.size(), IGetFlag.size());
    for (size_t i = 0; i < common; ++i) IGetFlag[i] = stored[i] ? 1 : 0;
    return true;
}

void PickupItemActiveManager::CheckItemVisible() {
    ShownFlags::Show(Items, IGetFlag);
}

void PickupItemActiveManager::Save() {
    ShownFlags::Save(Items, IGetFlag, ShownFlags::Key(kKeyPrefix));
}

}  // namespace game
