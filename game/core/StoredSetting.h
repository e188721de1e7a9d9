#pragma once
// Reading the game's settings back from the save store. A key that holds something the game cannot
// use (another type, a damaged value, a value the caller rejects) counts as absent, with one error
// naming the key, so the setting keeps its default.
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"

namespace game {

class StoredSetting {
public:
    // True when `key` exists and held a value of T; `out` changes only then.
    template <typename T>
    static bool Load(std::string_view key, T& out) {
        engine::SaveStore& store = engine::SaveStore::Main();
        if (!store.Exists(key)) return false;
        T value{};
        // The store has said why it could not read the key; the setting just keeps its value.
        if (store.Load(key, value) != engine::StoreStatus::Ok) return false;
        out = value;
        return true;
    }

    // As Load, and the value must also pass `valid`.
    template <typename T, typename Check>
    static bool LoadValid(std::string_view key, T& out, Check valid) {
        T value{};
        if (!Load(key, value)) return false;
        if (!valid(value)) {
            engine::LogError("setting \"{}\" holds a value out of range; it keeps its default", key);
            return false;
        }
        out = value;
        return true;
    }

    template <typename T>
    static void Save(std::string_view key, const T& value) {
        const engine::StoreStatus status = engine::SaveStore::Main().Save(key, value);
        if (status != engine::StoreStatus::Ok)
            engine::LogError("setting \"{}\" could not be stored ({})", key, engine::StoreStatusName(status));
    }
};

}  // namespace game
