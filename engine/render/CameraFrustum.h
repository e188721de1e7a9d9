#pragma once
// The view volume of a perspective camera as planes, for visibility tests. The far end is given per
// test, since each layer may cull nearer than the camera's far clip.
#include <array>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace engine {

class CameraFrustum {
public:
    // fovDegrees is the vertical field of view; aspect is width over height.
    void Set(const Vec3& position, const Quat& rotation, float fovDegrees, float aspect, float nearClip);

    // True when the box is at least partly inside the frustum cut off at farDistance along the view.
    bool Intersects(const Bounds& box, float farDistance) const;
    bool Intersects(const Vec3& center, float radius, float farDistance) const;

private:
    struct Plane {
        Vec3 normal{0, 0, 1};  // points into the volume
        float d = 0;
        float Distance(const Vec3& p) const { return glm::dot(normal, p) + d; }
    };

    bool InsideSides(const Vec3& center, const Vec3& extents, float radius) const;

    Vec3 position_{0, 0, 0};
    Vec3 forward_{0, 0, 1};
    // Left, right, bottom, top, near.
    std::array<Plane, 5> planes_{};
};

}  // namespace engine
