#pragma once
// An axis-aligned box by centre and half-size (extents).
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0.5f, 0.5f, 0.5f};

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    // The box that holds this one after the affine transform m (rotation and scale included).
    Bounds Transformed(const Mat4& m) const;

    static void Reflect(RecordReflector<Bounds>& r) {
        r.field("center", &Bounds::center).field("extents", &Bounds::extents);
    }
};

}  // namespace engine
