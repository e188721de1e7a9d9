#pragma once
// Timetable titles and authored object names carry marker words ("Lunch", "Kyodan", "1_1"): the
// tests the behaviour code reads them with.
#include <string_view>

namespace game {

inline bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// The word's first occurrence stands after the first character (a word at the very start does not count).
inline bool ContainsAfterStart(std::string_view text, std::string_view word) {
    const size_t at = text.find(word);
    return at != std::string_view::npos && at > 0;
}

}  // namespace game
