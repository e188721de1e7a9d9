/*
 * Turns a time into a colour by searching two separate key lists. SetKeys sorts both lists, and
 * the search relies on that order. Evaluate cleans the time once, then passes it to the colour and
 * alpha lookups, which share the search and the fraction helper. Keys written straight to the
 * public fields are not sorted here, so they must already be in time order.
 */
#include "engine/render/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {

KV_ENUM(engine::GradientMode, "Blend", "Fixed");

namespace {

// Index of the first key at or after t, or keys.size() when t lies past the last key.
template <typename Key>
size_t FirstKeyAtOrAfter(const std::vector<Key>& keys, float t) {
    size_t i = 0;
    while (i < keys.size() && keys[i].time < t) ++i;
    return i;
}

// A span that is not positive gives 1, the later key, instead of dividing by zero. Keys at 0.2 and
// 0.6 with t = 0.3 give 0.25.
float SegmentFraction(float t0, float t1, float t) {
    const float span = t1 - t0;
    return span > 0 ? (t - t0) / span : 1.0f;
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    // Stable, so keys at the same time keep their given order, which decides the colour on each
    // side of a hard step.
    std::stable_sort(colors.begin(), colors.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
    // Comes first because clamp lets NaN through.
    if (std::isnan(t)) t = 0;
    t = std::clamp(t, 0.0f, 1.0f);
    Color c = EvaluateColor(t);
    c.a = EvaluateAlpha(t);
    return c;
}

Color Gradient::EvaluateColor(float t) const {
    if (colorKeys.empty()) return Color{1, 1, 1, 1};
    const size_t next = FirstKeyAtOrAfter(colorKeys, t);
    if (next == 0) return colorKeys.front().color;
    if (next == colorKeys.size()) return colorKeys.back().color;
    // With keys at 0.25 and 0.75, t = 0.5 reads the key at 0.75.
    if (mode == GradientMode::Fixed) return colorKeys[next].color;
    const auto& a = colorKeys[next - 1];
    const auto& b = colorKeys[next];
    return Color::Lerp(a.color, b.color, SegmentFraction(a.time, b.time, t));
}

float Gradient::EvaluateAlpha(float t) const {
    if (alphaKeys.empty()) return 1;
    const size_t next = FirstKeyAtOrAfter(alphaKeys, t);
    if (next == 0) return alphaKeys.front().alpha;
    if (next == alphaKeys.size()) return alphaKeys.back().alpha;
    if (mode == GradientMode::Fixed) return alphaKeys[next].alpha;
    const auto& a = alphaKeys[next - 1];
    const auto& b = alphaKeys[next];
    return math::Lerp(a.alpha, b.alpha, SegmentFraction(a.time, b.time, t));
}

}  // namespace engine
