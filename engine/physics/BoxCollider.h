#pragma once
// A box of `size` around `center` (both in the object's local space).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    KV_COMPONENT(BoxCollider, Collider)
public:
    static void Reflect(Reflector<BoxCollider>& r);

    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};  ///< [Limit: >= 0 per axis]

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 LocalCenter() const override { return center; }
    bool ContainsLocal(const Vec3& p, const Vec3& scale) const override;
    void AppendLocalTriangles(const Vec3& scale, std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    uint64_t ShapeKey() const override { return HashFloats({center.x, center.y, center.z, size.x, size.y, size.z}); }
};

}  // namespace engine
