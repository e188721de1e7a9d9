/*
 * Defines plain structs that describe themselves through Reflect, which passes field names and
 * member pointers to a RecordReflector in a fixed order. Status holds an Item, a list of Items and
 * an array of MissionRows, so walking it goes through the Reflect of those types too. The
 * defaulted comparisons let a test check a whole record at once.
 */
#pragma once
// Save records shaped like the game's: a mission row, an item and a character status that nests records.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace store_test {

// The values have gaps, so a number such as 23 for Car230kmh can't be used as an index into a list
// of names.
enum class MissionId : int32_t { None = 0, FirstDay = 1, Car230kmh = 23, Marathon = 45 };
enum class ItemKind : int32_t { Food, Drink, Weapon };
// One byte wide, unlike the two enums above, so enum fields differ in size.
enum class Quality : uint8_t { Low, Middle, High };

// Stores tID, Clear and Skip in that order; Secret is not part of the record.
struct MissionRow {
    MissionId tID = MissionId::None;
    bool Clear = false;
    bool Skip = false;
    // Still part of operator==: a row with Secret set differs from one rebuilt from its three
    // reflected fields, where Secret stays false.
    bool Secret = false;
    bool operator==(const MissionRow&) const = default;
    static void Reflect(engine::RecordReflector<MissionRow>& r) {
        r.field("tID", &MissionRow::tID).field("Clear", &MissionRow::Clear).field("Skip", &MissionRow::Skip);
    }
};

struct Item {
    std::string Name;
    int32_t Amount = 0;
    int32_t Recovery = 0;
    ItemKind type = ItemKind::Food;
    int32_t value = 0;
    bool operator==(const Item&) const = default;
    static void Reflect(engine::RecordReflector<Item>& r) {
        r.field("Name", &Item::Name)
            .field("Amount", &Item::Amount)
            .field("Recovery", &Item::Recovery)
            .field("type", &Item::type)
            .field("value", &Item::value);
    }
};

struct Status {
    int32_t ID = -1;
    bool Revenge = false;
    // Compared exactly by operator==, so a copy is equal only if the float comes back unchanged.
    float Stature = 1.6f;
    std::string Name;
    engine::Vec3 Position{0, 0, 0};
    engine::Quat Facing{1, 0, 0, 0};
    engine::Color Tint;
    double Clock = 0;
    std::vector<int16_t> Likability;
    Item favourite;
    std::vector<Item> pocket;
    // Fixed at two rows, unlike pocket; the empty braces leave both with MissionRow's own
    // defaults.
    std::array<MissionRow, 2> duties{};
    bool operator==(const Status&) const = default;
    static void Reflect(engine::RecordReflector<Status>& r) {
        r.field("ID", &Status::ID)
            .field("Revenge", &Status::Revenge)
            .field("Stature", &Status::Stature)
            .field("Name", &Status::Name)
            .field("Position", &Status::Position)
            .field("Facing", &Status::Facing)
            .field("Tint", &Status::Tint)
            .field("Clock", &Status::Clock)
            .field("Likability", &Status::Likability)
            .field("favourite", &Status::favourite)
            .field("pocket", &Status::pocket)
            .field("duties", &Status::duties);
    }
};

}  // namespace store_test
