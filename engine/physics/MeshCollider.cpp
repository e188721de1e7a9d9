/*
 * Turns vertex and index lists into a static Bullet triangle mesh, or into plain triangles for
 * callers that gather geometry. Both paths check the lists first: a bad mesh gives an empty shape
 * with an error, or no triangles. Scale is multiplied into the copied points, so a built shape
 * fits just one scale.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

KV_REGISTER_COMPONENT(MeshCollider);

void MeshCollider::Reflect(Reflector<MeshCollider>& r) {
    r.field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles);
}

namespace {

// Bullet reads the triangles from arrays it does not own: keep them beside the shape.
struct MeshStorage {
    std::vector<btVector3> points;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
    // Bullet gets raw pointers into both lists, so they must not be resized or moved afterwards.
    MeshStorage(std::vector<btVector3> p, std::vector<int> i) : points(std::move(p)), indices(std::move(i)) {
        btIndexedMesh mesh;
        mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        mesh.m_triangleIndexStride = 3 * sizeof(int);
        mesh.m_numVertices = static_cast<int>(points.size());
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(points.data());
        // btVector3 holds a fourth, unused component, so the stride is its full size rather than
        // three scalars.
        mesh.m_vertexStride = sizeof(btVector3);
        array.addIndexedMesh(mesh, PHY_INTEGER);
    }
};

// MeshStorage must stay the first base: bases are built in order and destroyed in reverse, so the
// arrays exist before Bullet builds its tree from them and outlast the shape.
struct OwningMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
    OwningMeshShape(std::vector<btVector3> p, std::vector<int> i)
        : MeshStorage(std::move(p), std::move(i)), btBvhTriangleMeshShape(&array, true) {}
};

}  // namespace

bool MeshCollider::IsValidMesh() const {
    // A list of 7 indices is refused, as the last triangle would be incomplete.
    if (triangles.empty() || triangles.size() % 3 != 0) return false;
    for (int i : triangles)
        if (i < 0 || i >= static_cast<int>(vertices.size())) return false;
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale) const {
    if (!IsValidMesh()) {
        LogError("MeshCollider on '{}': needs triangles as index triples into {} vertices (got {} indices); no surface",
                 gameObject().path(), vertices.size(), triangles.size());
        // Callers get a valid shape without a surface instead of null.
        return std::make_unique<btEmptyShape>();
    }
    std::vector<btVector3> points;
    points.reserve(vertices.size());
    for (const Vec3& v : vertices) points.push_back(ToBt(v * scale));
    return std::make_unique<OwningMeshShape>(std::move(points), triangles);
}

void MeshCollider::AppendLocalTriangles(const Vec3& scale, std::vector<Vec3>& out, std::vector<int>& indices) const {
    if (!IsValidMesh()) return;
    // Indices are shifted past what the list already holds: with 8 vertices present, index 2
    // becomes 10.
    int base = static_cast<int>(out.size());
    for (const Vec3& v : vertices) out.push_back(v * scale);
    for (int i : triangles) indices.push_back(base + i);
}

uint64_t MeshCollider::ShapeKey() const {
    // Cheap per step: a new or resized list changes its size or storage.
    uint64_t h = HashFloats({static_cast<float>(vertices.size()), static_cast<float>(triangles.size())});
    h ^= reinterpret_cast<uintptr_t>(vertices.data()) * 31 + reinterpret_cast<uintptr_t>(triangles.data());
    return h;
}

}  // namespace engine
