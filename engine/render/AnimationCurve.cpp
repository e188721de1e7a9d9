/*
 * Evaluates a keyed curve by finding the two keys around a time and blending them with their
 * tangents. The search relies on keys being in time order, which the constructor and AddKey keep;
 * code that edits the public list directly must keep it too.
 */
#include "engine/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The stable sort leaves keys of equal time in the order they were given.
AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    // NaN fails every comparison, so it would slip past both end checks below.
    if (std::isnan(t)) return keys.front().value;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // First key after t; keys are kept in time order, so the segment is [next - 1, next].
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (next == keys.begin() || next == keys.end()) return keys.back().value;
    return Segment(*(next - 1), *next, t);
}

float AnimationCurve::Segment(const Keyframe& a, const Keyframe& b, float t) {
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // Infinite tangents would turn the sum into NaN or infinity, so the segment holds its first
    // value until the next key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the segment. From 0 to 1 with
    // flat tangents, a quarter of the way gives 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at =
        std::lower_bound(keys.begin(), keys.end(), key.time, [](const Keyframe& k, float v) { return k.time < v; });
    // The lower bound is the first key not earlier than this time, so a duplicate can only sit
    // there.
    if (at != keys.end() && at->time == key.time) return -1;
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0, 0});
}

}  // namespace engine
