#pragma once
// Keyboard keys the game reads, with their names for scripts ("Escape", "E", ...).
#include <cstdint>
#include <string_view>

namespace engine {

enum class KeyCode : uint8_t {
    Escape,
    Backspace,
    Tab,
    Space,
    Return,
    E,
    W,
    A,
    S,
    D,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Count
};

constexpr size_t kKeyCodeCount = static_cast<size_t>(KeyCode::Count);

// False when the name is no key.
bool KeyCodeFromName(std::string_view name, KeyCode& out);
const char* KeyCodeName(KeyCode key);

}  // namespace engine
