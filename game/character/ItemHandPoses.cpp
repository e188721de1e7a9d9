/*
 * Finds the hand pose for a held item from a text table. An item is reduced to a group and its
 * holder to a body kind and a sex, and these with the outfit number are matched against the rows
 * from top to bottom. The table is parsed on first use and kept for the rest of the run, so poses
 * returned by pointer stay valid.
 */
#include "game/character/ItemHandPoses.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/Resources.h"
#include "game/core/TableCells.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ItemSub.h"

namespace game {

namespace {

constexpr std::string_view kTable = "Items/HandPoses";
constexpr size_t kColumns = 10;

struct NamedGroup {
    std::string_view name;
    std::string_view group;
};
// Names must match exactly, and different foods may share a group: a Sandwich uses the onigiri
// rows.
constexpr NamedGroup kFoodGroups[] = {
    {"Pop corn", "popcorn"},    {"Ice cream", "icecream"},     {"Onigiri", "onigiri"},  {"Sandwich", "onigiri"},
    {"YakisobaPan", "onigiri"}, {"Makunouchi-bento", "bento"}, {"Takoyaki", "takoyaki"}};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}


// The star is stored as -1, which Matches takes as fitting either sex; other unknown text rejects
// the row.
bool ParseSex(std::string_view cell, int& sex) {
    if (cell == "*")
        sex = -1;
    else if (cell == "boy")
        sex = 0;
    else if (cell == "girl")
        sex = 1;
    else
        return false;
    return true;
}

bool Matches(const ItemHandPoses::Entry& e, std::string_view group, std::string_view body, int sex, int outfit) {
    if (e.group != group || e.body != body) return false;
    if (e.sex != -1 && e.sex != sex) return false;
    // An empty outfit list fits every outfit; otherwise the number must be listed.
    return e.outfits.empty() || std::find(e.outfits.begin(), e.outfits.end(), outfit) != e.outfits.end();
}

}  // namespace

std::string_view ItemHandPoses::Group(const ItemSub& item) {
    if (item.itemType == ItemSub::Type::Drink) return "drink";
    if (item.itemType != ItemSub::Type::Eat) return "other";
    for (const NamedGroup& g : kFoodGroups)
        if (item.Name == g.name) return g.group;
    // The name table has gone first, so this object-name test only reaches food not listed there.
    // Food that fails it too gets an empty group, for which Find returns null.
    if (Contains(item.gameObject().name(), "_Whole")) return "wholecake";
    return {};
}

std::string_view ItemHandPoses::Body(const CharacterStatus& holder) {
    const std::string& name = holder.gameObject().name();
    // The order matters for a name containing both parts: it counts as a cat.
    if (Contains(name, "nekoS")) return "cat";
    if (Contains(name, "Child")) return "child";
    return "other";
}

const ItemHandPoses::Pose* ItemHandPoses::Find(const ItemSub& item, const CharacterStatus& holder, int outfit) {
    const std::string_view group = Group(item);
    if (group.empty()) return nullptr;
    const std::string_view body = Body(holder);
    // Ice cream tells girls (1) from boys (0) exactly; the other groups count every other sex as a girl.
    int sex = holder.Sex == 0 ? 0 : 1;
    // No row can hold -2, so such a holder gets only ice cream rows marked with a star. With Sex
    // at 3, a drink is looked up as 1 but ice cream as -2.
    if (group == "icecream" && holder.Sex != 0 && holder.Sex != 1) sex = -2;
    // The first fitting row wins, so a narrow row must stand above a general one that would also
    // fit.
    for (const Entry& e : Table())
        if (Matches(e, group, body, sex, outfit)) return &e.pose;
    return nullptr;
}

const std::vector<ItemHandPoses::Entry>& ItemHandPoses::Table() {
    // A failed load is kept as an empty table: the error is logged once, the file is not tried
    // again and each lookup returns null.
    static const std::vector<Entry> table = [] {
        std::string text;
        if (!engine::Resources::LoadText(kTable, text)) {
            engine::LogError("ItemHandPoses: table {} not found; held items stay where the hand puts them", kTable);
            return std::vector<Entry>{};
        }
        return Parse(text, kTable);
    }();
    return table;
}

std::vector<ItemHandPoses::Entry> ItemHandPoses::Parse(std::string_view text, std::string_view source) {
    std::vector<Entry> out;
    TableCells::ForEachRow(text, [&](int lineNo, const std::vector<std::string_view>& cells) {
        Entry e;
        float v[6] = {};
        // The cell count is tested first because the later tests index into the row;
        // short-circuiting keeps a short row from being read past its end.
        bool ok = cells.size() == kColumns && ParseSex(cells[2], e.sex) && TableCells::ParseNumbers(cells[3], e.outfits);
        // Cells 4 to 9 fill v[0] to v[5], three for position and three for rotation, and the first
        // bad number ends the loop.
        for (size_t i = 0; ok && i < 6; ++i) ok = engine::ParseFinite(std::string(cells[4 + i]), v[i]);
        if (!ok) {
            engine::LogError("{}: line {} is not \"group body sex outfits px py pz rx ry rz\"; skipped", source,
                             lineNo);
            // This leaves only the row's callback, so one bad line costs its own entry and the
            // remaining rows are still read.
            return;
        }
        e.group = cells[0];
        e.body = cells[1];
        e.pose.position = engine::Vec3(v[0], v[1], v[2]);
        e.pose.rotation = engine::Vec3(v[3], v[4], v[5]);
        out.push_back(std::move(e));
    });
    return out;
}

}  // namespace game
