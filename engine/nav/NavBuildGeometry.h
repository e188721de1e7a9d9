#pragma once
// The triangle soup a nav mesh is built from, in world space, with one area per triangle.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct NavBuildGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;  ///< Three vertex indices per triangle; (v1-v0) x (v2-v0) points out of the solid.
    std::vector<uint8_t> areas;  ///< Nav area of each triangle (see NavMesh::kNotWalkable).
    // World boxes whose whole volume is not walkable. Recast sees only surfaces, so without these the
    // floor inside a tall closed box stays walkable (an unreachable island under it).
    struct Blocker {
        Vec3 min{0};
        Vec3 max{0};
    };
    std::vector<Blocker> blockers;

    // Appends triangles given in the caller's local space, moved to world space by `toWorld`.
    void Append(const std::vector<Vec3>& localVertices, const std::vector<int>& localTriangles, const Mat4& toWorld,
                uint8_t area);
    // Appends an oriented box: its 12 triangles (and its bounds as a blocker when not walkable).
    void AppendBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation, uint8_t area);
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    bool empty() const { return triangles.empty(); }
    // Drops triangles that name missing vertices or hold non-finite points (and non-finite blockers);
    // returns how many triangles went.
    int RemoveBadTriangles();
    // A 64-bit content hash of the vertices, triangles and areas.
    uint64_t Hash() const;
};

}  // namespace engine
