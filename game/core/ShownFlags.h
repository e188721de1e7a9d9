#pragma once
// Things placed in the world that a player takes (pickups, money), remembered as one flag per object:
// taken exactly when the object is hidden or gone at save time. Stored through the save routine's own
// writes, so a save cut short keeps the previous flags too; applied on a loaded game's first frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class ShownFlags {
public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    // The key of the current save slot: prefix + the slot suffix.
    static std::string Key(std::string_view prefix);
    // flags = 1 for each object hidden or gone, then stored under key.
    static void Save(const Objects& objects, std::vector<uint8_t>& flags, const std::string& key);
    // Each object shown exactly when its flag is 0 (only objects with a flag; only when it differs).
    static void Show(const Objects& objects, const std::vector<uint8_t>& flags);
};

}  // namespace game
