#pragma once
// A curve of keys in time order, evaluated with cubic Hermite segments. Outside its keys it holds the
// nearest end value (clamped). An infinite tangent makes the segment a step, as authored curves use.
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/render/Keyframe.h"

namespace engine {

class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k);

    // No keys reads 0; one key reads its value everywhere.
    float Evaluate(float t) const;
    // Inserts in time order; returns the index, or -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    int length() const { return static_cast<int>(keys.size()); }

    static void Reflect(RecordReflector<AnimationCurve>& r) { r.field("keys", &AnimationCurve::keys); }

private:
    static float Segment(const Keyframe& a, const Keyframe& b, float t);
};

}  // namespace engine
