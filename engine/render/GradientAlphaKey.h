#pragma once
// An alpha of a Gradient at a time in [0, 1].
#include "engine/core/TypeInfo.h"

namespace engine {

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;

    static void Reflect(RecordReflector<GradientAlphaKey>& r) {
        r.field("alpha", &GradientAlphaKey::alpha).field("time", &GradientAlphaKey::time);
    }
};

}  // namespace engine
