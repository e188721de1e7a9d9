/*
 * Loads baked tiles into a Detour mesh, answers nearest-point and path queries on it, and lets
 * obstacles switch polygons off and on. Point and path queries take their filter from MakeFilter,
 * which rejects kDisabledFlag, so setting that one flag hides a polygon from them. The obstacle
 * search uses a filter that ignores the flag, so it still finds polygons another obstacle has
 * switched off and can count them. Each list of polygons switched off must later be handed back
 * once, or the counts in disabled_ no longer match the obstacles.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Caps the nodes of one search; when they run out, Detour gives back the path to the best polygon
// found so far.
constexpr int kQueryNodes = 4096;
constexpr int kMaxObstaclePolys = 256;
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxPathCorners = 256;

// Separating-axis test of a convex polygon against an axis-aligned rectangle, both on x/z.
bool ConvexOverlapsRect(const float* verts, int count, const Vec3& lo, const Vec3& hi) {
    float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
    for (int i = 0; i < count; ++i) {
        minX = std::min(minX, verts[i * 3]);
        maxX = std::max(maxX, verts[i * 3]);
        minZ = std::min(minZ, verts[i * 3 + 2]);
        maxZ = std::max(maxZ, verts[i * 3 + 2]);
    }
    // The rectangle's own two axes. Touching does not count as overlap: a polygon over x 0..2 and
    // a rectangle starting at x 2 are apart.
    if (maxX <= lo.x || minX >= hi.x || maxZ <= lo.z || minZ >= hi.z) return false;
    const float rect[4][2] = {{lo.x, lo.z}, {hi.x, lo.z}, {hi.x, hi.z}, {lo.x, hi.z}};
    for (int i = 0; i < count; ++i) {
        const float* a = &verts[i * 3];
        const float* b = &verts[((i + 1) % count) * 3];
        // A normal of the edge from a to b. Its length and sign do not matter, as both shapes are
        // projected on the same axis.
        const float nx = b[2] - a[2], nz = a[0] - b[0];
        float polyMin = INFINITY, polyMax = -INFINITY, rectMin = INFINITY, rectMax = -INFINITY;
        for (int k = 0; k < count; ++k) {
            const float d = verts[k * 3] * nx + verts[k * 3 + 2] * nz;
            polyMin = std::min(polyMin, d);
            polyMax = std::max(polyMax, d);
        }
        for (const auto& c : rect) {
            const float d = c[0] * nx + c[1] * nz;
            rectMin = std::min(rectMin, d);
            rectMax = std::max(rectMax, d);
        }
        // One axis with a gap proves the shapes apart. For convex shapes, no gap on the
        // rectangle's axes or on any edge normal proves that they overlap.
        if (polyMax <= rectMin || rectMax <= polyMin) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::Create(std::shared_ptr<const NavMeshData> data) {
    if (!data) return nullptr;
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->data_ = std::move(data);
    nav->mesh_ = dtAllocNavMesh();
    nav->query_ = dtAllocNavMeshQuery();
    if (!nav->mesh_ || !nav->query_ || dtStatusFailed(nav->mesh_->init(&nav->data_->params))) {
        LogError("nav mesh: Detour could not set up a mesh of {} tiles", nav->data_->params.maxTiles);
        return nullptr;
    }
    for (const NavMeshTileData& tile : nav->data_->tiles) {
        // Detour owns (and frees) what it is given, so each load gets its own copy of the bytes.
        auto* bytes = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.bytes.size()), DT_ALLOC_PERM));
        std::memcpy(bytes, tile.bytes.data(), tile.bytes.size());
        if (dtStatusFailed(
                nav->mesh_->addTile(bytes, static_cast<int>(tile.bytes.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // Detour takes ownership only when addTile succeeds, so the bytes of a refused tile
            // are freed here. Loading goes on with the other tiles.
            dtFree(bytes);
            LogError("nav mesh: tile ({}, {}) is damaged and was left out", tile.x, tile.z);
        }
    }
    if (dtStatusFailed(nav->query_->init(nav->mesh_, kQueryNodes))) {
        LogError("nav mesh: Detour could not set up the mesh query");
        return nullptr;
    }
    return nav;
}

NavMesh::~NavMesh() {
    if (current_ == this) current_ = nullptr;
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

dtQueryFilter NavMesh::MakeFilter(int areaMask) {
    dtQueryFilter f;
    // kAllAreas (-1) becomes 0xffff and, without bit 15, 0x7fff. A walkable polygon under an
    // obstacle has flags 0x8001: bit 0 matches the include mask, but the exclude mask rejects it.
    f.setIncludeFlags(static_cast<unsigned short>(areaMask) & static_cast<unsigned short>(~kDisabledFlag));
    f.setExcludeFlags(kDisabledFlag);
    return f;
}

bool NavMesh::SamplePosition(const Vec3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    if (!current_) return false;
    return current_->Sample(sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::Sample(const Vec3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (!(maxDistance > 0)) return false;
    const dtQueryFilter filter = MakeFilter(areaMask);
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    Vec3 nearest(0);
    // Finding no polygon in the box is a success for Detour, with a zero ref, so both are tested.
    if (dtStatusFailed(query_->findNearestPoly(&sourcePosition.x, extents, &filter, &ref, &nearest.x)) || !ref)
        return false;
    const float distance = glm::length(nearest - sourcePosition);
    // The search box is a cube whose corners lie beyond maxDistance: with 1 m, a point 0.9 off in
    // both x and z is inside it but about 1.27 m away.
    if (distance > maxDistance) return false;
    unsigned char area = 0;
    mesh_->getPolyArea(ref, &area);
    hit.position = nearest;
    hit.distance = distance;
    // The area as a mask bit, in the form areaMask takes: area 2 gives 4.
    hit.mask = 1 << area;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vec3& source, const Vec3& target, int areaMask, NavMeshPath& path) const {
    path.status = NavMeshPathStatus::PathInvalid;
    path.ClearCorners();
    const dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start(0), end(0);
    if (dtStatusFailed(query_->findNearestPoly(&source.x, &kPathEndExtents.x, &filter, &startRef, &start.x)) ||
        !startRef)
        return false;
    if (dtStatusFailed(query_->findNearestPoly(&target.x, &kPathEndExtents.x, &filter, &endRef, &end.x)) || !endRef)
        return false;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, &filter, polys, &count, kMaxPathPolys)) ||
        count == 0)
        return false;
    // findPath also succeeds when it cannot reach the end, so the last polygon tells the two cases
    // apart. A path of more than kMaxPathPolys polygons is cut short and counts as partial too.
    const bool complete = polys[count - 1] == endRef;
    // A partial path stops on the polygon that came nearest the target.
    if (!complete) query_->closestPointOnPoly(polys[count - 1], &target.x, &end.x, nullptr);
    float corners[kMaxPathCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys, count, corners, nullptr, nullptr, &cornerCount,
                                                kMaxPathCorners)))
        return false;
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return complete;
}

dtPolyRef NavMesh::FindNearest(const Vec3& position, const Vec3& halfExtents, Vec3& nearest) const {
    const dtQueryFilter filter = MakeFilter(kAllAreas);
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(&position.x, &halfExtents.x, &filter, &ref, &nearest.x))) return 0;
    return ref;
}

bool NavMesh::OverlapsOnGround(dtPolyRef ref, const Vec3& lo, const Vec3& hi) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // A ref that no longer names a polygon of the mesh counts as not overlapping.
    if (dtStatusFailed(mesh_->getTileAndPolyByRef(ref, &tile, &poly))) return false;
    float verts[DT_VERTS_PER_POLYGON * 3];
    for (int i = 0; i < poly->vertCount; ++i) dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    return ConvexOverlapsRect(verts, poly->vertCount, lo, hi);
}

void NavMesh::DisablePolygons(const Vec3& centre, const Vec3& halfExtents, std::vector<dtPolyRef>& out) {
    const NavBuildSettings& s = data_->settings;
    // With the default settings, half extents of (1, 1, 1) grow to (1.5, 1.6, 1.5). The extra
    // height reaches surfaces a little above or below the box.
    const Vec3 grown(halfExtents.x + s.agentRadius, halfExtents.y + s.maxClimb + s.cellHeight,
                     halfExtents.z + s.agentRadius);
    dtQueryFilter everything;
    everything.setIncludeFlags(0xffff);
    everything.setExcludeFlags(0);
    dtPolyRef found[kMaxObstaclePolys];
    int count = 0;
    query_->queryPolygons(&centre.x, &grown.x, &everything, found, &count, kMaxObstaclePolys);
    if (count == kMaxObstaclePolys) LogWarning("nav mesh: an obstacle covers more than {} polygons", count);
    const Vec3 lo = centre - grown, hi = centre + grown;
    for (int i = 0; i < count; ++i) {
        // queryPolygons compares bounding boxes only, so a large slanted polygon can be returned
        // without touching the box. The outline test drops it.
        if (!OverlapsOnGround(found[i], lo, hi)) continue;
        // Listed even if another obstacle has already switched it off, because this call adds one
        // to its count and the matching Enable must take one away.
        out.push_back(found[i]);
        auto it =
            std::find_if(disabled_.begin(), disabled_.end(), [&](const DisabledPoly& d) { return d.ref == found[i]; });
        if (it != disabled_.end()) {
            // Two obstacles on one polygon give a count of 2; when one goes, the count is 1 and
            // the polygon stays off.
            ++it->count;
            continue;
        }
        disabled_.push_back({found[i], 1});
        unsigned short flags = 0;
        mesh_->getPolyFlags(found[i], &flags);
        // The area bit stays set beside the flag, so clearing the flag later restores the polygon
        // as it was.
        mesh_->setPolyFlags(found[i], flags | kDisabledFlag);
    }
}

void NavMesh::EnablePolygons(const std::vector<dtPolyRef>& refs) {
    for (dtPolyRef ref : refs) {
        auto it = std::find_if(disabled_.begin(), disabled_.end(), [&](const DisabledPoly& d) { return d.ref == ref; });
        if (it == disabled_.end()) continue;
        if (--it->count > 0) continue;
        *it = disabled_.back();
        // The last entry has taken the place of the finished one; the order of this list carries
        // no meaning.
        disabled_.pop_back();
        unsigned short flags = 0;
        mesh_->getPolyFlags(ref, &flags);
        mesh_->setPolyFlags(ref, flags & static_cast<unsigned short>(~kDisabledFlag));
    }
}

}  // namespace engine
