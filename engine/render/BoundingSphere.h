#pragma once
// A sphere a CullingGroup tests against the camera: world position and radius.
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {

struct BoundingSphere {
    Vec3 position{0, 0, 0};
    float radius = 0;

    static void Reflect(RecordReflector<BoundingSphere>& r) {
        r.field("position", &BoundingSphere::position).field("radius", &BoundingSphere::radius);
    }
};

}  // namespace engine
