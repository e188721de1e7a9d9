/*
 * Translates between keys and their script names through one table; a failed lookup by name leaves
 * out untouched.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {

namespace {
// The order must follow the enum, since the index is the key's value: "Space" and KeyCode::Space
// are both 3. Names match case-sensitively.
constexpr std::array<const char*, kKeyCodeCount> kNames = {"Escape",  "Backspace", "Tab",       "Space",     "Return",
                                                           "E",       "W",         "A",         "S",         "D",
                                                           "UpArrow", "DownArrow", "LeftArrow", "RightArrow"};
}

bool KeyCodeFromName(std::string_view name, KeyCode& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name != kNames[i]) continue;
        out = static_cast<KeyCode>(i);
        return true;
    }
    return false;
}

const char* KeyCodeName(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : "?";
}

}  // namespace engine
