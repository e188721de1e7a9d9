#pragma once
// The result of a nearest-point query on the nav mesh.
#include "engine/core/Math.h"

namespace engine {

struct NavMeshHit {
    Vec3 position{0};
    float distance = 0;  ///< From the query point to `position`. [Unit: m]
    int mask = 0;        ///< Area bit of the polygon found (1 << area).
    bool hit = false;
};

}  // namespace engine
