/*
 * Turns layer names into numbers and masks, and tells which layers ignore each other, all from one
 * table held by State(). The first call that needs the table fills it with the built-in names,
 * then lays the names and collision rules of layers.json over them. Later calls share that table
 * until Reload marks it stale.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/Resources.h"
#include "engine/core/Value.h"

namespace engine {
namespace {

struct LayerNames {
    std::array<std::string, Layers::kCount> names;
    std::array<uint32_t, Layers::kCount> ignored{};  // bit b of row a: layers a and b never meet
    bool loaded = false;
};

// An empty name matches nothing, since unnamed layers hold "" and would otherwise answer to it. If
// two layers share a name, the lower number wins.
int LayerOf(const LayerNames& s, std::string_view name) {
    for (int i = 0; i < Layers::kCount; ++i)
        if (!name.empty() && s.names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

// "meetsOnly": {"Ignore Raycast": ["Player"]} — the layer collides with (and triggers for) the named
// layers alone; every other pair with it is ignored, both ways.
void ReadMeetsOnly(LayerNames& s, const Value& table) {
    for (const auto& [name, partners] : table.members()) {
        const int layer = LayerOf(s, name);
        if (layer < 0 || !partners.isArray()) {
            LogError("layers.json: meetsOnly: \"{}\" is not a named layer with a list of layer names", name);
            continue;
        }
        uint32_t meets = 0;
        for (const Value& partner : partners.items()) {
            const int other = partner.isString() ? LayerOf(s, partner.asString()) : -1;
            if (other < 0) {
                LogError("layers.json: meetsOnly of \"{}\": no layer is named {}", name,
                         partner.isString() ? partner.asString() : std::string("(not a name)"));
                continue;
            }
            meets |= 1u << other;
        }
        // With layer 2 meeting only layer 8, meets is 256: row 2 gets every bit but 8, and every
        // row but 8 gets bit 2. A layer that does not list itself ignores itself too.
        for (int other = 0; other < Layers::kCount; ++other) {
            if (meets & (1u << other)) continue;
            s.ignored[static_cast<size_t>(layer)] |= 1u << other;
            s.ignored[static_cast<size_t>(other)] |= 1u << layer;
        }
    }
}

LayerNames& State() {
    static LayerNames s;
    if (s.loaded) return s;
    // Set before the file is read, so a missing or unparsable file leaves the built-in names in
    // place and is not read again on each call.
    s.loaded = true;
    s.names.fill("");
    s.ignored.fill(0);
    // The platform's built-in layers.
    s.names[0] = "Default";
    s.names[1] = "TransparentFX";
    s.names[2] = "Ignore Raycast";
    s.names[4] = "Water";
    s.names[5] = "UI";
    std::string text;
    if (!Resources::ReadAssetFile("layers.json", text)) return s;
    Value v;
    std::string error;
    if (!Value::Parse(text, v, error)) {
        LogError("layers.json: {}", error);
        return s;
    }
    for (const auto& [key, name] : v.get("layers").members()) {
        int layer = -1;
        if (!ParseWhole(key, layer) || layer < 0 || layer >= Layers::kCount || !name.isString()) {
            LogError("layers.json: \"{}\" is not a layer number from 0 to 31 with a name", key);
            continue;
        }
        s.names[static_cast<size_t>(layer)] = name.asString();
    }
    // Runs after the names are in, because the rules refer to layers by name.
    if (v.has("meetsOnly")) ReadMeetsOnly(s, v.get("meetsOnly"));
    return s;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    return LayerOf(State(), name);
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string kNone;
    if (layer < 0 || layer >= kCount) return kNone;
    return State().names[static_cast<size_t>(layer)];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            LogError("no layer is named \"{}\"", n);
            continue;
        }
        mask |= 1u << layer;
    }
    return mask;
}

// The collision rules were resolved to layer numbers at load, so a rename does not change which
// layers ignore each other.
void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return;
    State().names[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t Layers::IgnoredBy(int layer) {
    if (layer < 0 || layer >= kCount) return 0;
    return State().ignored[static_cast<size_t>(layer)];
}

// Only marks the table stale; the next State() call refills it.
void Layers::Reload() { State().loaded = false; }

}  // namespace engine
