#include "engine/core/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const Mat4& m) const {
    Bounds out;
    out.center = Vec3(m * Vec4(center, 1.0f));
    // Each world axis gets the absolute sum of the rotated and scaled local extents.
    for (int axis = 0; axis < 3; ++axis) {
        out.extents[axis] =
            std::abs(m[0][axis]) * extents.x + std::abs(m[1][axis]) * extents.y + std::abs(m[2][axis]) * extents.z;
    }
    return out;
}

}  // namespace engine
