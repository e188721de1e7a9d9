/*
 * Remembers which placed objects were taken, as flags matched to objects by position in the list.
 * Save builds the flags from the objects' state and Show turns them back into visibility, so the
 * list must keep its order between the two.
 */
#include "game/core/ShownFlags.h"

#include <algorithm>

#include "game/core/SaveGameManager.h"
#include "game/core/StoredSetting.h"

namespace game {

std::string ShownFlags::Key(std::string_view prefix) {
    const SaveGameManager* save = SaveGameManager::Instance();
    // Without a save manager the key falls back to the suffix of slot 0.
    return std::string(prefix) + (save ? save->SlotStr() : SaveGameManager::SlotSuffix(0));
}

void ShownFlags::Save(const Objects& objects, std::vector<uint8_t>& flags, const std::string& key) {
    flags.assign(objects.size(), 0);
    // Holds the same flags as bools for the store, while the caller's list keeps them as bytes.
    std::vector<bool> stored(objects.size(), false);
    for (size_t i = 0; i < objects.size(); ++i) {
        const engine::GameObject* go = objects[i].get();
        const bool taken = !go || !go->activeSelf();
        flags[i] = taken ? 1 : 0;
        stored[i] = taken;
    }
    if (SaveGameManager* save = SaveGameManager::Instance()) {
        save->Store(key, stored);
        return;
    }
    StoredSetting::Save(key, stored);
}

void ShownFlags::Show(const Objects& objects, const std::vector<uint8_t>& flags) {
    // If the lists differ in length, objects beyond the last flag keep their present state.
    const size_t n = std::min(objects.size(), flags.size());
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* go = objects[i].get();
        if (!go) continue;
        const bool shown = flags[i] == 0;
        if (go->activeSelf() != shown) go->SetActive(shown);
    }
}

}  // namespace game
