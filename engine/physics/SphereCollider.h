#pragma once
// A sphere of `radius` around `center`; the largest axis of the object's scale scales the radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    KV_COMPONENT(SphereCollider, Collider)
public:
    static void Reflect(Reflector<SphereCollider>& r);

    Vec3 center{0, 0, 0};
    float radius = 0.5f;  ///< [Limit: > 0]

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 LocalCenter() const override { return center; }
    bool ContainsLocal(const Vec3& p, const Vec3& scale) const override;
    void AppendLocalTriangles(const Vec3& scale, std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    uint64_t ShapeKey() const override { return HashFloats({center.x, center.y, center.z, radius}); }

private:
    float ScaledRadius(const Vec3& scale) const;
};

}  // namespace engine
