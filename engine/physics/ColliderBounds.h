#pragma once
// A world-space axis-aligned box by centre and half-size, as a collider reports it.
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {

struct ColliderBounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool Contains(const Vec3& p) const {
        Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }

    static void Reflect(RecordReflector<ColliderBounds>& r) {
        r.field("center", &ColliderBounds::center).field("extents", &ColliderBounds::extents);
    }
};

}  // namespace engine
