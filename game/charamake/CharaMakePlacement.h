#pragma once
// Where the maker's part models sit on a costume's head: the tuned placements of the face, hair,
// glasses, hair accessory and a costume's extra parts, read once from the table
// resources/CharaMake/PartPlacement.json. The order in which keywords are tested is the game's rule and
// lives here; the numbers belong to the models and live in the table.
//
// Table rows: {"key": "Nurse"} (or {"nums": [2, 3]}), then "boy" and "girl", each one entry for every
// face or a list of three (one per face number, null for none). An entry gives any of "p" (local
// position), "r" (local Euler angles in degrees), "s" (a number or three), and for the face "ornament"
// (the local position of the costume's hair ornament).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"

namespace game {

class CharaMakePlacement {
public:
    static constexpr int kFaces = 3;

    struct Entry {
        std::optional<engine::Vec3> position;
        std::optional<engine::Vec3> rotation;
        std::optional<engine::Vec3> scale;
        std::optional<engine::Vec3> ornament;
        // Sets what the entry gives; the rest of the transform keeps its values.
        void ApplyTo(engine::Transform& t) const;
    };
    struct Row {
        std::string key;
        std::vector<int> nums;
        // [avatar][face]
        std::array<std::array<std::optional<Entry>, kFaces>, 2> entries;
        const Entry* Find(int avatar, int face) const;
    };

    // The face keywords in the order they are tested; a group matches when the name contains any of
    // its words, and the group's first word names its row.
    static const std::vector<std::vector<std::string_view>>& FaceKeywordOrder();
    // The accessory keywords, each applied in turn when the name contains it.
    static const std::vector<std::string_view>& AcceKeywordOrder();
    // The costume keywords whose extra parts the boy's placement moves.
    static const std::vector<std::string_view>& ClothOptionKeywordOrder();

    // The table of the running game, read on first use (an unreadable table is reported once and
    // places nothing).
    static const CharaMakePlacement& Main();
    // Reads a table from its JSON text; false with a message naming the row on bad input (the good
    // rows are kept).
    bool Parse(std::string_view text, std::string& error);

    // The face group that `name` falls into: its index in FaceKeywordOrder, or -1 for none.
    static int FaceGroupOf(std::string_view name);

    // Rows of a section: "faceBase" (costume 0, key "base"), "face", "hair", "glasses", "acce",
    // "clothOptionHairAcce", "clothOptionMask" (a costume's extra parts, by costume keyword).
    const Row* KeyRow(std::string_view section, std::string_view key) const;
    // Every row of the section that lists the number, in table order.
    template <typename F>
    void ForNumber(std::string_view section, int num, F&& apply) const {
        const std::vector<Row>* rows = Section(section);
        if (!rows) return;
        for (const Row& row : *rows) {
            for (int n : row.nums) {
                if (n != num) continue;
                apply(row);
                break;
            }
        }
    }

private:
    const std::vector<Row>* Section(std::string_view section) const;
    bool ParseRow(const engine::Value& v, Row& row, std::string& error) const;
    bool ParseEntry(const engine::Value& v, std::optional<Entry>& out, std::string& error) const;

    std::vector<Row> faceBase_, face_, hair_, glasses_, acce_, clothOptionHairAcce_, clothOptionMask_;
};

}  // namespace game
