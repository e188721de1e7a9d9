#pragma once
// A static triangle mesh from authored vertices (local space) and triangles (three indices each).
// It never joins a body's compound shape: under a Rigidbody it stays where the scene put it.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
    KV_COMPONENT(MeshCollider, Collider)
public:
    static void Reflect(Reflector<MeshCollider>& r);

    std::vector<Vec3> vertices;
    std::vector<int> triangles;

    // Whether the authored data makes a mesh (a bad one is reported and gives no surface).
    bool IsValidMesh() const;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    bool ContainsLocal(const Vec3&, const Vec3&) const override { return false; }
    void AppendLocalTriangles(const Vec3& scale, std::vector<Vec3>& out, std::vector<int>& indices) const override;
    uint64_t ShapeKey() const override;
    bool CanJoinBody() const override { return false; }
};

}  // namespace engine
