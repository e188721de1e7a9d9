/*
 * Supplies a sphere's Bullet shape, containment test and triangle mesh, all taking their size from
 * ScaledRadius so that they agree. Points and vertices are relative to the sphere's centre; center
 * itself is not added here.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace engine {

KV_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Reflect(Reflector<SphereCollider>& r) {
    r.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}

float SphereCollider::ScaledRadius(const Vec3& scale) const {
    // A radius of 0.5 under scale (1, 2, 3) becomes 1.5. The floor of 1e-4 keeps a zero radius or
    // scale from making an empty shape.
    return std::max(std::abs(radius) * std::max(scale.x, std::max(scale.y, scale.z)), 1e-4f);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

bool SphereCollider::ContainsLocal(const Vec3& p, const Vec3& scale) const {
    float r = ScaledRadius(scale);
    // Strict, so a point exactly on the surface is outside.
    return glm::dot(p, p) < r * r;
}

void SphereCollider::AppendLocalTriangles(const Vec3& scale, std::vector<Vec3>& vertices,
                                          std::vector<int>& indices) const {
    // A coarse latitude-longitude ball: enough for nav-mesh blocking.
    constexpr int kRings = 6, kSegments = 8;
    float r = ScaledRadius(scale);
    // Indices start after the vertices already in the list, which lets several colliders share the
    // buffers.
    int base = static_cast<int>(vertices.size());
    // Both poles are included, giving 7 rings of 8 vertices; the 8 at each pole coincide.
    for (int i = 0; i <= kRings; ++i) {
        float phi = math::kPi * static_cast<float>(i) / kRings;
        for (int j = 0; j < kSegments; ++j) {
            float theta = 2 * math::kPi * static_cast<float>(j) / kSegments;
            vertices.emplace_back(r * std::sin(phi) * std::cos(theta), r * std::cos(phi),
                                  r * std::sin(phi) * std::sin(theta));
        }
    }
    for (int i = 0; i < kRings; ++i) {
        for (int j = 0; j < kSegments; ++j) {
            // The modulo closes the ring: with base 0, i = 0 and j = 7, a is 7, b is 0, c is 15
            // and d is 8.
            int a = base + i * kSegments + j, b = base + i * kSegments + (j + 1) % kSegments;
            int c = a + kSegments, d = b + kSegments;
            // Two triangles per quad, 96 in all; in the rows at the poles one of the two has no
            // area.
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    }
}

}  // namespace engine
