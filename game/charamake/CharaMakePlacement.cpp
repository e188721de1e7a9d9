/*
 * Reads a JSON table of local positions, rotations and scales for head parts and hands out its
 * entries by section, avatar and face. The first call to Main loads and parses the text once, and
 * later calls share that constant table. Parsing goes from sections to rows to entries, and a bad
 * row is dropped while the rest are kept. Lookups return pointers into the table, or null when
 * nothing is recorded. The keyword lists are fixed in code and do not come from the table.
 */
#include "game/charamake/CharaMakePlacement.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

namespace {

constexpr const char* kTablePath = "CharaMake/PartPlacement";

// A single number fills all three axes, so 0.5 gives (0.5, 0.5, 0.5). On failure out is left
// untouched, as the elements are checked before it is written.
bool ReadVec3(const engine::Value& v, engine::Vec3& out) {
    if (v.isNumber()) {
        const float s = static_cast<float>(v.asDouble());
        out = engine::Vec3(s, s, s);
        return true;
    }
    if (!v.isArray() || v.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i)
        if (!v[i].isNumber()) return false;
    out = engine::Vec3(static_cast<float>(v[0].asDouble()), static_cast<float>(v[1].asDouble()),
                       static_cast<float>(v[2].asDouble()));
    return true;
}

}  // namespace

// Parts the entry lacks keep the transform's current values, so the result can depend on what was
// set before. The ornament vector is not applied here.
void CharaMakePlacement::Entry::ApplyTo(engine::Transform& t) const {
    if (position) t.setLocalPosition(*position);
    if (rotation) t.setLocalEulerAngles(*rotation);
    if (scale) t.setLocalScale(*scale);
}

// Null means no entry is recorded or an index is out of range. An entry written as {} is still
// found, but applying it changes nothing.
const CharaMakePlacement::Entry* CharaMakePlacement::Row::Find(int avatar, int face) const {
    if (avatar < 0 || avatar > 1 || face < 0 || face >= kFaces) return nullptr;
    const std::optional<Entry>& e = entries[avatar][face];
    return e ? &*e : nullptr;
}

// The position of a group here is the number FaceGroupOf returns, so inserting or reordering
// groups changes both the numbers and which group wins.
const std::vector<std::vector<std::string_view>>& CharaMakePlacement::FaceKeywordOrder() {
    static const std::vector<std::vector<std::string_view>> order = {
        {"Gakuran"},      {"Jaji", "Gym"},   {"swim", "Swim"},     {"enji"},
        {"dog"},          {"cat"},           {"sentai"},           {"Hakutyo"},
        {"Nurse"},        {"kick"},          {"kyudo"},            {"taxido"},
        {"yoroi"},        {"ninja", "kunoichi"}, {"KyukyuTai"},    {"white_brausu"},
        {"red_onepi"},    {"shifuku_tanpan"}, {"Boku_Body_ShifukuT"}, {"shifuku_jacket"},
        {"Weding"},       {"Yukata"},        {"Sailor"},
    };
    return order;
}

const std::vector<std::string_view>& CharaMakePlacement::AcceKeywordOrder() {
    static const std::vector<std::string_view> order = {"Mugiwara", "HirahiraBlue", "_HairCat", "RoseBlue",
                                                        "Asagao",   "_Hane",        "CatEar"};
    return order;
}

const std::vector<std::string_view>& CharaMakePlacement::ClothOptionKeywordOrder() {
    static const std::vector<std::string_view> order = {"ninja", "enji"};
    return order;
}

// The search is case-sensitive and matches anywhere in the name. The earliest group wins, not the
// earliest word in the name: "ninja_cat" gives 5 (cat), not 13 (ninja). Without a match it is -1.
int CharaMakePlacement::FaceGroupOf(std::string_view name) {
    const auto& order = FaceKeywordOrder();
    for (size_t g = 0; g < order.size(); ++g) {
        for (std::string_view word : order[g])
            if (name.find(word) != std::string_view::npos) return static_cast<int>(g);
    }
    return -1;
}

const CharaMakePlacement& CharaMakePlacement::Main() {
    static const CharaMakePlacement table = [] {
        CharaMakePlacement t;
        std::string text;
        if (!engine::Resources::LoadText(kTablePath, text)) {
            engine::LogError("CharaMakePlacement: no table {}; the maker's parts keep their places", kTablePath);
            // The empty table is kept for the rest of the run, so the load is not tried again and
            // every KeyRow lookup gives null.
            return t;
        }
        std::string error;
        // A parse error is only logged; the rows that were read stay in use.
        if (!t.Parse(text, error)) engine::LogError("CharaMakePlacement: {}: {}", kTablePath, error);
        return t;
    }();
    return table;
}

// Every name in Parse's section list needs a branch here, because Parse writes through the result
// without a null test.
const std::vector<CharaMakePlacement::Row>* CharaMakePlacement::Section(std::string_view section) const {
    if (section == "faceBase") return &faceBase_;
    if (section == "face") return &face_;
    if (section == "hair") return &hair_;
    if (section == "glasses") return &glasses_;
    if (section == "acce") return &acce_;
    if (section == "clothOptionHairAcce") return &clothOptionHairAcce_;
    if (section == "clothOptionMask") return &clothOptionMask_;
    return nullptr;
}

const CharaMakePlacement::Row* CharaMakePlacement::KeyRow(std::string_view section, std::string_view key) const {
    const std::vector<Row>* rows = Section(section);
    if (!rows) return nullptr;
    // With duplicate keys the first row in file order wins.
    for (const Row& row : *rows)
        if (row.key == key) return &row;
    return nullptr;
}

// False does not mean an empty table: sections and rows that parsed are kept. The error text holds
// only the last problem met. Rows are appended, so parsing twice into one object would add to the
// first result.
bool CharaMakePlacement::Parse(std::string_view text, std::string& error) {
    engine::Value root;
    if (!engine::Value::Parse(text, root, error)) return false;
    if (!root.isObject()) {
        error = "the table is not a JSON object";
        return false;
    }
    bool ok = true;
    for (const char* name : {"faceBase", "face", "hair", "glasses", "acce", "clothOptionHairAcce", "clothOptionMask"}) {
        const engine::Value& list = root.get(name);
        if (list.isNull()) continue;
        auto* rows = const_cast<std::vector<Row>*>(Section(name));
        if (!list.isArray()) {
            error = std::string("\"") + name + "\" is not a list";
            ok = false;
            continue;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            Row row;
            std::string rowError;
            if (!ParseRow(list[i], row, rowError)) {
                // The index counts entries in the source list, including dropped ones, so it can
                // be looked up directly in the JSON.
                error = std::string(name) + " row " + std::to_string(i) + ": " + rowError;
                ok = false;
                continue;
            }
            rows->push_back(std::move(row));
        }
    }
    return ok;
}

bool CharaMakePlacement::ParseRow(const engine::Value& v, Row& row, std::string& error) const {
    if (!v.isObject()) {
        error = "a row is an object";
        return false;
    }
    if (v.get("key").isString()) row.key = v.get("key").asString();
    for (const engine::Value& n : v.get("nums").items()) {
        if (!n.isInt()) {
            error = "\"nums\" holds whole numbers";
            return false;
        }
        row.nums.push_back(static_cast<int>(n.asInt()));
    }
    const char* avatars[2] = {"boy", "girl"};
    for (int a = 0; a < 2; ++a) {
        const engine::Value& side = v.get(avatars[a]);
        if (side.isNull()) continue;
        if (side.isObject()) {
            std::optional<Entry> entry;
            if (!ParseEntry(side, entry, error)) return false;
            // One object instead of a list serves every face of that avatar.
            for (auto& face : row.entries[a]) face = entry;
            continue;
        }
        // The size limit keeps the loop below inside the row's fixed set of faces. A shorter list
        // is fine: with one element, faces from 1 up stay without an entry.
        if (!side.isArray() || side.size() > kFaces) {
            error = std::string("\"") + avatars[a] + "\" is an entry or a list of up to three";
            return false;
        }
        for (size_t f = 0; f < side.size(); ++f)
            if (!ParseEntry(side[f], row.entries[a][f], error)) return false;
    }
    return true;
}

// Null is valid and clears the slot, which lets a list skip a face. A failure leaves out as it
// was, since the entry is built in a local and copied only at the end.
bool CharaMakePlacement::ParseEntry(const engine::Value& v, std::optional<Entry>& out, std::string& error) const {
    if (v.isNull()) {
        out.reset();
        return true;
    }
    if (!v.isObject()) {
        error = "an entry is an object or null";
        return false;
    }
    Entry e;
    struct Part {
        const char* name;
        std::optional<engine::Vec3>* slot;
    };
    for (const Part& part : {Part{"p", &e.position}, Part{"r", &e.rotation}, Part{"s", &e.scale},
                             Part{"ornament", &e.ornament}}) {
        const engine::Value& value = v.get(part.name);
        // An absent part stays unset rather than zero, which is how ApplyTo knows to leave it
        // alone.
        if (value.isNull()) continue;
        engine::Vec3 vec;
        if (!ReadVec3(value, vec)) {
            error = std::string("\"") + part.name + "\" is three numbers";
            return false;
        }
        *part.slot = vec;
    }
    out = e;
    return true;
}

}  // namespace game
