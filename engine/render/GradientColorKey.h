#pragma once
// A colour of a Gradient at a time in [0, 1].
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {

struct GradientColorKey {
    Color color{1, 1, 1, 1};
    float time = 0;

    static void Reflect(RecordReflector<GradientColorKey>& r) {
        r.field("color", &GradientColorKey::color).field("time", &GradientColorKey::time);
    }
};

}  // namespace engine
