#pragma once
// Where held food and drink sit in a holder's right hand: a table of local positions and rotations by
// item group, body kind (cat butler, child, other), sex and the selected playable character's outfit,
// read once from the text resource "Items/HandPoses". A combination without an entry keeps the item
// where the hand parenting put it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class CharacterStatus;
class ItemSub;

class ItemHandPoses {
public:
    struct Pose {
        engine::Vec3 position{0, 0, 0};
        engine::Vec3 rotation{0, 0, 0};  // Euler angles in degrees
    };
    struct Entry {
        std::string group;
        std::string body;          // "cat", "child" or "other"
        int sex = -1;              // 0 boy, 1 girl, -1 any
        std::vector<int> outfits;  // empty: any outfit
        Pose pose;
    };

    // The hand pose of a received item.
    static inline const engine::Vec3 kReceivedPosition{0.047f, -0.073f, -0.0317f};
    static inline const engine::Vec3 kReceivedRotation{0, 0, -12.1f};

    // The item's group: "drink", a food group by name, "wholecake", "other" for every type but food and
    // drink; empty for food that fits no group.
    static std::string_view Group(const ItemSub& item);
    // "cat", "child" or "other" by the holder's object name.
    static std::string_view Body(const CharacterStatus& holder);
    // The entry for this item in this holder's hand with the selected outfit, or null.
    static const Pose* Find(const ItemSub& item, const CharacterStatus& holder, int outfit);

    // The table (read on first use); Parse reads rows "group body sex outfits px py pz rx ry rz".
    static const std::vector<Entry>& Table();
    static std::vector<Entry> Parse(std::string_view text, std::string_view source);
};

}  // namespace game
