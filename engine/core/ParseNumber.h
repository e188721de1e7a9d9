#pragma once
// Numbers typed by people: runner words, command-line options, table cells. The whole text must be the
// number: no spaces, no '+', nothing after it. A whole number must fit the type it is read into, and a
// fractional one must be finite, so nothing is ever wrapped, saturated or read as infinity or NaN.
//
//     int frames = 0;
//     if (!engine::ParseWhole(word, frames)) return "frames takes a whole number";
#include <charconv>
#include <cmath>
#include <concepts>
#include <string_view>
#include <system_error>

namespace engine {

// True when text is a whole number in T's range; out changes only then.
template <std::integral T>
    requires(!std::same_as<T, bool>)
bool ParseWhole(std::string_view text, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end) return false;
    out = value;
    return true;
}

// True when text is a finite number that T holds (a float: about 3.4e38); out changes only then.
template <std::floating_point T>
bool ParseFinite(std::string_view text, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace engine
