/*
 * Builds five inward-facing planes from a camera pose and tests boxes and spheres against them.
 * Set must run before the tests mean anything; each test first rejects by depth against the
 * caller's far distance, then by the planes.
 */
#include "engine/render/CameraFrustum.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CameraFrustum::Set(const Vec3& position, const Quat& rotation, float fovDegrees, float aspect, float nearClip) {
    position_ = position;
    forward_ = rotation * math::Forward();
    const float halfV = std::clamp(fovDegrees, 1e-3f, 179.0f) * 0.5f * math::kDeg2Rad;
    // Aspect scales the tangent, not the angle: 60 degrees vertical at 16:9 gives a half width of
    // about 45.7 degrees.
    const float halfH = std::atan(std::tan(halfV) * std::max(aspect, 1e-3f));
    const float cv = std::cos(halfV), sv = std::sin(halfV);
    const float ch = std::cos(halfH), sh = std::sin(halfH);
    // Inward normals in camera space (looking along +Z), then turned into the world.
    const std::array<Vec3, 4> local = {Vec3(ch, 0, sh), Vec3(-ch, 0, sh), Vec3(0, cv, sv), Vec3(0, -cv, sv)};
    for (size_t i = 0; i < local.size(); ++i) {
        planes_[i].normal = rotation * local[i];
        planes_[i].d = -glm::dot(planes_[i].normal, position);
    }
    planes_[4].normal = forward_;
    // Moves the plane forward from the camera, so its distance equals the depth minus the near
    // clip.
    planes_[4].d = -glm::dot(forward_, position) - std::max(nearClip, 0.0f);
}

bool CameraFrustum::InsideSides(const Vec3& center, const Vec3& extents, float radius) const {
    for (const Plane& p : planes_) {
        // Half the box's size along this normal. A shape is rejected only when wholly behind one
        // plane, so one just outside a corner may still pass.
        const float reach = radius + glm::dot(glm::abs(p.normal), extents);
        if (p.Distance(center) < -reach) return false;
    }
    return true;
}

bool CameraFrustum::Intersects(const Bounds& box, float farDistance) const {
    const float depth = glm::dot(forward_, box.center - position_);
    const float reach = glm::dot(glm::abs(forward_), box.extents);
    if (depth - reach > farDistance) return false;
    return InsideSides(box.center, box.extents, 0.0f);
}

bool CameraFrustum::Intersects(const Vec3& center, float radius, float farDistance) const {
    const float depth = glm::dot(forward_, center - position_);
    if (depth - radius > farDistance) return false;
    return InsideSides(center, Vec3(0), radius);
}

}  // namespace engine
