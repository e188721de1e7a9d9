#pragma once
// The 32 object layers, their names and which of them never meet (assets/layers.json:
// {"layers": {"8": "Player", ...}, "meetsOnly": {"Ignore Raycast": ["Player"]}}).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    // -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer.
    static const std::string& LayerToName(int layer);
    // A bit mask of the named layers; unknown names are logged and left out.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetName(int layer, std::string name);
    // The layers the authored collision rules keep apart from this one (bit b: layer b), which
    // every physics world starts with.
    static uint32_t IgnoredBy(int layer);
    // Forgets names set at run time and reads the asset file again.
    static void Reload();
};

}  // namespace engine
