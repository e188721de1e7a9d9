/*
 * Provides a box as a Bullet shape, a containment test and a triangle list, all from the same
 * scaled half extents so that the three agree. Each works around the origin; the centre offset is
 * reported separately through LocalCenter.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"

namespace engine {

KV_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Reflect(Reflector<BoxCollider>& r) {
    r.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

namespace {
Vec3 HalfExtents(const Vec3& size, const Vec3& scale) {
    // A size of 1 at scale 2 gives 1. The floor keeps a box with a zero size on some axis from
    // becoming flat.
    return glm::max(glm::abs(size) * scale * 0.5f, Vec3(1e-4f));
}
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
    Vec3 half = HalfExtents(size, scale);
    // Bullet's box margin lies inside the extents; keep it small against thin boxes.
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // A half extent of 0.02 gives a margin of 0.01, while 0.5 would give 0.25 and is capped at
    // 0.04.
    shape->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    return shape;
}

bool BoxCollider::ContainsLocal(const Vec3& p, const Vec3& scale) const {
    Vec3 half = HalfExtents(size, scale);
    Vec3 d = glm::abs(p);
    return d.x < half.x && d.y < half.y && d.z < half.z;
}

void BoxCollider::AppendLocalTriangles(const Vec3& scale, std::vector<Vec3>& vertices,
                                       std::vector<int>& indices) const {
    Vec3 h = HalfExtents(size, scale);
    int base = static_cast<int>(vertices.size());
    // Bits 0, 1 and 2 of the corner number pick the positive side in x, y and z: corner 5 is (+x,
    // -y, +z).
    for (int i = 0; i < 8; ++i) vertices.emplace_back((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    // Counter-clockwise seen from outside.
    static const int kFaces[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                                      {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
    for (const auto& f : kFaces)
        for (int k : f) indices.push_back(base + k);
}

}  // namespace engine
