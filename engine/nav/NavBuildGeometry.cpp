/*
 * Gathers world-space triangles, each with an area number, as input for building a navigation
 * mesh. Append and AppendBox add to the same vertex, triangle and area lists, and
 * RemoveBadTriangles filters what has been gathered so far. Hash boils the present content down to
 * one number, so it changes with further appending or filtering.
 */
#include "engine/nav/NavBuildGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Takes the result so far as h, so chained calls hash several lists as one run.
uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= kFnvPrime;
    }
    return h;
}

constexpr uint8_t kNotWalkableArea = 1;  // NavMesh::kNotWalkable (kept free of the Detour headers here)

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void NavBuildGeometry::Append(const std::vector<Vec3>& localVertices, const std::vector<int>& localTriangles,
                              const Mat4& toWorld, uint8_t area) {
    // Taken before the new vertices go in: with 10 present, local index 2 becomes 12.
    const int base = static_cast<int>(vertices.size());
    for (const Vec3& v : localVertices) vertices.push_back(Vec3(toWorld * Vec4(v, 1.0f)));
    // Indices left over after the last whole triangle are dropped.
    for (size_t i = 0; i + 2 < localTriangles.size(); i += 3) {
        triangles.push_back(base + localTriangles[i]);
        triangles.push_back(base + localTriangles[i + 1]);
        triangles.push_back(base + localTriangles[i + 2]);
        areas.push_back(area);
    }
}

void NavBuildGeometry::AppendBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation, uint8_t area) {
    // Corners: bit 0 picks +x, bit 1 +y, bit 2 +z. Faces wind counter-clockwise seen from outside.
    static const int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                     {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    const int base = static_cast<int>(vertices.size());
    for (int c = 0; c < 8; ++c) {
        const Vec3 sign((c & 1) ? 1.0f : -1.0f, (c & 2) ? 1.0f : -1.0f, (c & 4) ? 1.0f : -1.0f);
        vertices.push_back(centre + rotation * (sign * halfExtents));
    }
    for (const auto& f : kFaces) {
        // The face 0, 4, 6, 2 becomes 0, 4, 6 and 0, 6, 2, which keeps the winding; hence two
        // areas per face.
        const int quad[6] = {f[0], f[1], f[2], f[0], f[2], f[3]};
        for (int i : quad) triangles.push_back(base + i);
        areas.push_back(area);
        areas.push_back(area);
    }
    if (area != kNotWalkableArea) return;
    // Starts inside out so that the first corner sets both ends. The bounds follow the world axes:
    // half extents of 1 turned 45 degrees about y reach about 1.41 in x and z.
    Blocker b{Vec3(INFINITY), Vec3(-INFINITY)};
    for (int c = 0; c < 8; ++c) {
        b.min = glm::min(b.min, vertices[base + c]);
        b.max = glm::max(b.max, vertices[base + c]);
    }
    blockers.push_back(b);
}

int NavBuildGeometry::RemoveBadTriangles() {
    const int vertexCount = static_cast<int>(vertices.size());
    // The lists may disagree in length: 5 areas with 4 good triangles count as 1 removed.
    const size_t given = std::max(areas.size(), triangles.size() / 3);
    const size_t usable = std::min(areas.size(), triangles.size() / 3);
    size_t kept = 0;
    for (size_t t = 0; t < usable; ++t) {
        const int* tri = &triangles[t * 3];
        bool ok = true;
        // The index must pass its range test before it is used to read a vertex.
        for (int k = 0; k < 3; ++k) ok = ok && tri[k] >= 0 && tri[k] < vertexCount && Finite(vertices[tri[k]]);
        if (!ok) continue;
        // Survivors move forward in order; kept can equal t, so source and target may be the same.
        std::memmove(&triangles[kept * 3], tri, 3 * sizeof(int));
        areas[kept] = areas[t];
        ++kept;
    }
    triangles.resize(kept * 3);
    areas.resize(kept);
    // Dropped blockers are not in the returned count. Vertices all stay, so the remaining indices
    // keep their meaning.
    std::erase_if(blockers, [](const Blocker& b) { return !Finite(b.min) || !Finite(b.max); });
    return static_cast<int>(given - kept);
}

uint64_t NavBuildGeometry::Hash() const {
    uint64_t h = kFnvOffset;
    // Hashes raw bytes, so Vec3 and Blocker must have no padding, whose bytes could differ between
    // equal values.
    h = HashBytes(h, vertices.data(), vertices.size() * sizeof(Vec3));
    h = HashBytes(h, triangles.data(), triangles.size() * sizeof(int));
    h = HashBytes(h, areas.data(), areas.size());
    h = HashBytes(h, blockers.data(), blockers.size() * sizeof(Blocker));
    return h;
}

}  // namespace engine
