#pragma once
// A player's tap on an interface widget, as the runner's `tap PATH [INDEX]` does it: a click on a
// button, a flip of a toggle, or a pick of option INDEX of a dropdown.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class UiTap {
public:
    // Empty on success, else why the tap did nothing.
    static std::string Tap(GameObject& go, std::optional<int> index);
    // Finds the object by path (inactive ones too, so a hidden widget is reported as hidden).
    static std::string TapPath(std::string_view path, std::optional<int> index);
    // The runner command: args are PATH and an optional INDEX.
    static std::string Command(const std::vector<std::string>& args, std::string& out);
};

}  // namespace engine
