#pragma once
// One limit of a joint: the angle in degrees, and how the limit gives.
#include "engine/core/TypeInfo.h"

namespace engine {

struct SoftJointLimit {
    float limit = 0;       ///< degrees
    float bounciness = 0;  ///< [Limit: 0..1]
    float contactDistance = 0;

    bool operator==(const SoftJointLimit&) const = default;
    static void Reflect(RecordReflector<SoftJointLimit>& r) {
        r.field("limit", &SoftJointLimit::limit)
            .field("bounciness", &SoftJointLimit::bounciness)
            .field("contactDistance", &SoftJointLimit::contactDistance);
    }
};

}  // namespace engine
