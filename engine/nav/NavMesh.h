#pragma once
// A loaded nav mesh: the Detour mesh and query over one NavMeshData, plus the polygons obstacles
// have switched off. The scene's mesh is reached through the static queries.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMesh {
public:
    // Areas. A polygon's flags hold its area as one bit, so an area mask filters polygons directly.
    static constexpr int kWalkable = 0;
    static constexpr int kNotWalkable = 1;  ///< Geometry that blocks but is never walked on.
    static constexpr int kJump = 2;
    static constexpr int kMaxArea = 14;
    static constexpr int kAllAreas = -1;
    static constexpr unsigned short kDisabledFlag = 1u << 15;  ///< Set on polygons under an active obstacle.

    // Returns null with a logged error when Detour refuses the data.
    static std::unique_ptr<NavMesh> Create(std::shared_ptr<const NavMeshData> data);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The mesh of the loaded scene (set by the nav system); null when the scene has none.
    static NavMesh* Current() { return current_; }
    static void SetCurrent(NavMesh* mesh) { current_ = mesh; }

    // Nearest point on the current mesh within maxDistance of sourcePosition, on a polygon whose area
    // is in areaMask. False (hit cleared) when there is none or no mesh.
    static bool SamplePosition(const Vec3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);

    bool Sample(const Vec3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) const;
    // The path an agent would take from `source` to `target` over polygons whose area is in areaMask,
    // each end taken to the mesh as an agent's destination is (within kPathEndExtents). Partial when
    // the mesh does not join the two ends (the corners then end as near the target as it gets);
    // invalid, without corners, when an end is off the mesh. False unless the path is complete.
    bool CalculatePath(const Vec3& source, const Vec3& target, int areaMask, NavMeshPath& path) const;
    static constexpr Vec3 kPathEndExtents{2.0f, 4.0f, 2.0f};
    // Nearest enabled polygon within a box; 0 when none. `nearest` gets the point on it.
    dtPolyRef FindNearest(const Vec3& position, const Vec3& halfExtents, Vec3& nearest) const;

    // Obstacles: switches off the polygons whose outline overlaps the box on the ground plane (grown
    // by the agent radius) and appends them to `out`; Enable undoes one such call. Counted, so
    // overlapping obstacles compose.
    void DisablePolygons(const Vec3& centre, const Vec3& halfExtents, std::vector<dtPolyRef>& out);
    void EnablePolygons(const std::vector<dtPolyRef>& refs);

    static dtQueryFilter MakeFilter(int areaMask);
    dtNavMesh* detour() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    const NavMeshData& data() const { return *data_; }
    const std::shared_ptr<const NavMeshData>& shared() const { return data_; }

private:
    NavMesh() = default;
    bool OverlapsOnGround(dtPolyRef ref, const Vec3& lo, const Vec3& hi) const;

    static inline NavMesh* current_ = nullptr;
    std::shared_ptr<const NavMeshData> data_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    // Polygons switched off and by how many obstacles; few at a time, so a flat list.
    struct DisabledPoly {
        dtPolyRef ref;
        int count;
    };
    std::vector<DisabledPoly> disabled_;
};

}  // namespace engine
