#pragma once
// A capsule of total `height` and `radius` along the local axis `direction` (0 X, 1 Y, 2 Z).
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    KV_COMPONENT(CapsuleCollider, Collider)
public:
    static void Reflect(Reflector<CapsuleCollider>& r);

    Vec3 center{0, 0, 0};
    float radius = 0.5f;  ///< [Limit: > 0]
    float height = 2.0f;  ///< [Limit: >= 2 * radius; less gives a sphere]
    int direction = 1;    ///< [Limit: 0..2]

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 LocalCenter() const override { return center; }
    bool ContainsLocal(const Vec3& p, const Vec3& scale) const override;
    void AppendLocalTriangles(const Vec3& scale, std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    uint64_t ShapeKey() const override {
        return HashFloats({center.x, center.y, center.z, radius, height, static_cast<float>(direction)});
    }

private:
    int Axis() const;
    // Radius and half the distance between the two sphere centres, after scaling.
    void Scaled(const Vec3& scale, float& r, float& halfSegment) const;
};

}  // namespace engine
