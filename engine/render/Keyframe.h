#pragma once
// One key of an AnimationCurve: a value at a time, with the slopes on either side (Hermite tangents).
#include "engine/core/TypeInfo.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    static void Reflect(RecordReflector<Keyframe>& r) {
        r.field("time", &Keyframe::time)
            .field("value", &Keyframe::value)
            .field("inTangent", &Keyframe::inTangent)
            .field("outTangent", &Keyframe::outTangent);
    }
};

}  // namespace engine
