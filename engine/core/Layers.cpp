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
    bool loaded = false;
};

LayerNames& State() {
    static LayerNames s;
    if (s.loaded) return s;
    s.loaded = true;
    s.names.fill("");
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
    return s;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& names = State().names;
    for (int i = 0; i < kCount; ++i)
        if (!name.empty() && names[static_cast<size_t>(i)] == name) return i;
    return -1;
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

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return;
    State().names[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::Reload() { State().loaded = false; }

}  // namespace engine
