#pragma once
// A spring and damper, as the wheel suspension uses them.
#include "engine/core/TypeInfo.h"

namespace engine {

struct JointSpring {
    float spring = 35000;  ///< N per metre of compression [Limit: >= 0]
    float damper = 4500;   ///< N per m/s of compression speed [Limit: >= 0]

    static void Reflect(RecordReflector<JointSpring>& r) {
        r.field("spring", &JointSpring::spring).field("damper", &JointSpring::damper);
    }
};

}  // namespace engine
