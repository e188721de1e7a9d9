#include "game/character/ItemHandPoses.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/Resources.h"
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
constexpr NamedGroup kFoodGroups[] = {
    {"Pop corn", "popcorn"},    {"Ice cream", "icecream"},     {"Onigiri", "onigiri"},  {"Sandwich", "onigiri"},
    {"YakisobaPan", "onigiri"}, {"Makunouchi-bento", "bento"}, {"Takoyaki", "takoyaki"}};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::vector<std::string_view> Split(std::string_view line, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= line.size()) {
        const size_t end = std::min(line.find(sep, start), line.size());
        out.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool ParseOutfits(std::string_view cell, std::vector<int>& out) {
    out.clear();
    if (cell == "*") return true;
    for (std::string_view word : Split(cell, ',')) {
        int n = 0;
        if (!engine::ParseWhole(std::string(word), n) || n < 0) return false;
        out.push_back(n);
    }
    return !out.empty();
}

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
    return e.outfits.empty() || std::find(e.outfits.begin(), e.outfits.end(), outfit) != e.outfits.end();
}

}  // namespace

std::string_view ItemHandPoses::Group(const ItemSub& item) {
    if (item.itemType == ItemSub::Type::Drink) return "drink";
    if (item.itemType != ItemSub::Type::Eat) return "other";
    for (const NamedGroup& g : kFoodGroups)
        if (item.Name == g.name) return g.group;
    if (Contains(item.gameObject().name(), "_Whole")) return "wholecake";
    return {};
}

std::string_view ItemHandPoses::Body(const CharacterStatus& holder) {
    const std::string& name = holder.gameObject().name();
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
    if (group == "icecream" && holder.Sex != 0 && holder.Sex != 1) sex = -2;
    for (const Entry& e : Table())
        if (Matches(e, group, body, sex, outfit)) return &e.pose;
    return nullptr;
}

const std::vector<ItemHandPoses::Entry>& ItemHandPoses::Table() {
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
    int lineNo = 0;
    for (std::string_view line : Split(text, '\n')) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> cells = Split(line, '\t');
        Entry e;
        float v[6] = {};
        bool ok = cells.size() == kColumns && ParseSex(cells[2], e.sex) && ParseOutfits(cells[3], e.outfits);
        for (size_t i = 0; ok && i < 6; ++i) ok = engine::ParseFinite(std::string(cells[4 + i]), v[i]);
        if (!ok) {
            engine::LogError("{}: line {} is not \"group body sex outfits px py pz rx ry rz\"; skipped", source,
                             lineNo);
            continue;
        }
        e.group = cells[0];
        e.body = cells[1];
        e.pose.position = engine::Vec3(v[0], v[1], v[2]);
        e.pose.rotation = engine::Vec3(v[3], v[4], v[5]);
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace game
