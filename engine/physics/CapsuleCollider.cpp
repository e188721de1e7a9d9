/*
 * Provides a capsule as a Bullet shape, a containment test and a coarse triangle list. All three
 * start from Scaled, which reduces the fields to a radius and half a segment length along the axis
 * chosen by Axis. They work around the origin, with the offset reported through LocalCenter.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

KV_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::Reflect(Reflector<CapsuleCollider>& r) {
    r.field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

int CapsuleCollider::Axis() const {
    return direction >= 0 && direction <= 2 ? direction : 1;
}

void CapsuleCollider::Scaled(const Vec3& scale, float& r, float& halfSegment) const {
    int axis = Axis();
    float along = scale[axis];
    // The larger of the two cross scales is used, because a capsule's cross-section must stay
    // round.
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    r = std::max(std::abs(radius) * across, 1e-4f);
    // Radius 0.5 and height 2 at scale 1 give 0.5; height 0.8 would give -0.1 and becomes 0, a
    // sphere.
    halfSegment = std::max(std::abs(height) * along * 0.5f - r, 0.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
    if (direction < 0 || direction > 2)
        LogError("CapsuleCollider on '{}': direction {} is not 0..2; using Y", name(), direction);
    float r, half;
    Scaled(scale, r, half);
    switch (Axis()) {
        case 0:
            // Bullet's capsule height is the distance between the sphere centres, not the total
            // height.
            return std::make_unique<btCapsuleShapeX>(r, half * 2);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, half * 2);
        default:
            return std::make_unique<btCapsuleShape>(r, half * 2);
    }
}

bool CapsuleCollider::ContainsLocal(const Vec3& p, const Vec3& scale) const {
    float r, half;
    Scaled(scale, r, half);
    Vec3 q = p;
    int axis = Axis();
    // Removes the part of the offset that the segment covers, leaving the distance to its nearest
    // point: 0.9 along the axis with a half segment of 0.5 leaves 0.4.
    q[axis] = std::max(std::abs(q[axis]) - half, 0.0f);
    return glm::dot(q, q) < r * r;
}

void CapsuleCollider::AppendLocalTriangles(const Vec3& scale, std::vector<Vec3>& vertices,
                                           std::vector<int>& indices) const {
    // An octagonal prism around the segment with capped ends: a coarse stand-in for nav building.
    constexpr int kSides = 8;
    float r, half;
    Scaled(scale, r, half);
    int axis = Axis();
    // Taking the other axes in cyclic order keeps u, v and the axis right-handed, so the triangles
    // face outward for each direction.
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    int base = static_cast<int>(vertices.size());
    for (int end = 0; end < 2; ++end) {
        for (int i = 0; i < kSides; ++i) {
            float a = 2 * math::kPi * static_cast<float>(i) / kSides;
            Vec3 p(0);
            p[axis] = end ? half + r : -half - r;
            p[u] = r * std::cos(a);
            p[v] = r * std::sin(a);
            vertices.push_back(p);
        }
    }
    for (int i = 0; i < kSides; ++i) {
        // The modulo joins side 7 back to corner 0; c and d lie above a and b in the second ring.
        int a = base + i, b = base + (i + 1) % kSides, c = a + kSides, d = b + kSides;
        indices.insert(indices.end(), {a, b, d, a, d, c});
    }
    // Each cap is a fan of six triangles from its first corner, wound oppositely at the two ends
    // so that both face outward.
    for (int i = 1; i + 1 < kSides; ++i) {
        indices.insert(indices.end(), {base, base + i + 1, base + i});
        indices.insert(indices.end(), {base + kSides, base + kSides + i, base + kSides + i + 1});
    }
}

}  // namespace engine
