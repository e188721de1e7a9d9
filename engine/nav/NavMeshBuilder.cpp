/*
 * Turns triangles into walkable Detour tiles, one Recast run per tile. Build works on a copy of
 * the geometry without its bad triangles, measures its bounds, picks a tile size whose grid fits
 * the reference bits, then calls BuildTile for each grid cell. BuildTile owns its Recast
 * intermediates through TileScratch, so it can return at any step, and an empty byte vector means
 * "no tile here". The stages inside it depend on their order, as each reads what the one before
 * left in the height fields.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

namespace engine {

namespace {

// Smallest tile edge in cells; Build only ever doubles it.
constexpr int kBaseTileCells = 32;
constexpr int kMaxTiles = 1 << 12;  // 32-bit polygon refs: tile bits + polygon bits <= 22
constexpr int kMaxVertsPerPoly = 6;

// Frees every Recast intermediate of one tile, whatever step the build stopped at.
struct TileScratch {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    std::vector<unsigned char> triAreas;
    std::vector<int> triIndices;
    TileScratch() = default;
    // A copy would free the same Recast objects a second time.
    TileScratch(const TileScratch&) = delete;
    TileScratch& operator=(const TileScratch&) = delete;
    ~TileScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

struct Bounds {
    Vec3 min{0};
    Vec3 max{0};
};

// Starts inside out so the first vertex sets both corners. Only vertices used by a triangle count,
// and the indices are not checked, so bad triangles must be gone before this runs.
Bounds GeometryBounds(const NavBuildGeometry& g) {
    Bounds b{Vec3(INFINITY), Vec3(-INFINITY)};
    for (int idx : g.triangles) {
        b.min = glm::min(b.min, g.vertices[idx]);
        b.max = glm::max(b.max, g.vertices[idx]);
    }
    return b;
}

// Folds each float in by its bit pattern, in a fixed order, so the slightest change gives another
// key. A new setting that alters the mesh must be added to this list, or the cache would return a
// mesh built with the old value.
uint64_t HashSettings(uint64_t h, const NavBuildSettings& s) {
    const float values[] = {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight};
    for (float v : values) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof(bits));
        h = (h ^ bits) * 1099511628211ull;
    }
    return h;
}

// Converts metres to cells, rounding against the agent: height and radius go up, climb goes down.
// With 0.25 m cells a radius of 0.6 m is 2.4 cells and becomes 3; a climb of 0.4 m at 0.15 m cell
// height is 2.67 and becomes 2.
rcConfig TileConfig(const NavBuildSettings& s, int tileCells) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.maxSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.maxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    // Counted in cells: at 0.25 m cells, 64 cells are 4 m². Smaller isolated regions are dropped,
    // and regions below 400 cells are merged into a neighbour where possible.
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = kMaxVertsPerPoly;
    c.tileSize = tileCells;
    // Each tile also sees this many cells of its neighbours, so erosion and regions at its edge
    // come out as they would without a cut. A radius of 3 cells gives a border of 6 and a field 32
    // + 12 = 44 cells wide.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.width;
    c.detailSampleDist = c.cs * 6.0f;
    c.detailSampleMaxError = c.ch;
    return c;
}

// Recast areas: 0 is "not walkable", so our area a becomes a + 1 on the walkable triangles.
void MarkAreas(const NavBuildGeometry& g, const NavBuildSettings& s, const std::vector<int>& tris,
               std::vector<unsigned char>& out) {
    // A triangle is flat enough when its unit normal's y exceeds this cosine. At 45 degrees the
    // limit is about 0.707: a 30 degree slope (0.866) passes, a 60 degree one (0.5) does not.
    // Winding matters, since a normal pointing down has a negative y.
    const float minNormalY = std::cos(s.maxSlope * math::kDeg2Rad);
    out.resize(tris.size());
    for (size_t i = 0; i < tris.size(); ++i) {
        const int t = tris[i];
        const Vec3& a = g.vertices[g.triangles[t * 3]];
        const Vec3 n = glm::cross(g.vertices[g.triangles[t * 3 + 1]] - a, g.vertices[g.triangles[t * 3 + 2]] - a);
        const float len = glm::length(n);
        // The length test comes first so that a triangle without area never divides by zero.
        const bool flat = len > 0 && n.y / len > minNormalY;
        const uint8_t area = g.areas[t];
        out[i] = (flat && area != NavMesh::kNotWalkable) ? static_cast<unsigned char>(area + 1) : RC_NULL_AREA;
    }
}

// Rasterises the triangles overlapping the tile's box (xz) into the tile's height field.
bool Rasterize(rcContext& ctx, const NavBuildGeometry& g, const NavBuildSettings& s, const rcConfig& cfg,
               TileScratch& t) {
    // Fills triIndices and triAreas in parallel: entry i of both describes the same triangle.
    // Returns false when no triangle touches the tile or Recast fails, and BuildTile then yields
    // no tile.
    t.triIndices.clear();
    for (int tri = 0; tri < g.triangleCount(); ++tri) {
        Vec3 lo(INFINITY), hi(-INFINITY);
        for (int k = 0; k < 3; ++k) {
            lo = glm::min(lo, g.vertices[g.triangles[tri * 3 + k]]);
            hi = glm::max(hi, g.vertices[g.triangles[tri * 3 + k]]);
        }
        // Compares bounding boxes only, so a triangle may pass without touching the tile; Recast
        // clips it later. Unwalkable triangles stay in, because they still block the space they
        // fill.
        if (hi.x < cfg.bmin[0] || lo.x > cfg.bmax[0] || hi.z < cfg.bmin[2] || lo.z > cfg.bmax[2]) continue;
        t.triIndices.push_back(tri);
    }
    if (t.triIndices.empty()) return false;
    MarkAreas(g, s, t.triIndices, t.triAreas);
    for (size_t i = 0; i < t.triIndices.size(); ++i) {
        const int tri = t.triIndices[i];
        const float* v0 = &g.vertices[g.triangles[tri * 3]].x;
        const float* v1 = &g.vertices[g.triangles[tri * 3 + 1]].x;
        const float* v2 = &g.vertices[g.triangles[tri * 3 + 2]].x;
        if (!rcRasterizeTriangle(&ctx, v0, v1, v2, t.triAreas[i], *t.solid, cfg.walkableClimb)) return false;
    }
    return true;
}

// Blocking volumes switch off every span inside them, and those a step below them.
void MarkBlockers(rcContext& ctx, const NavBuildGeometry& g, const NavBuildSettings& s, const rcConfig& cfg,
                  rcCompactHeightfield& compact) {
    for (const NavBuildGeometry::Blocker& b : g.blockers) {
        if (b.max.x < cfg.bmin[0] || b.min.x > cfg.bmax[0] || b.max.z < cfg.bmin[2] || b.min.z > cfg.bmax[2]) continue;
        // Reaching one climb lower catches the floor a volume rests on even when its bottom hangs
        // slightly above: a box starting at y 1.0 with a climb of 0.4 clears spans from 0.6 up.
        const float lo[3] = {b.min.x, b.min.y - s.maxClimb, b.min.z};
        const float hi[3] = {b.max.x, b.max.y, b.max.z};
        rcMarkBoxArea(&ctx, lo, hi, RC_NULL_AREA, compact);
    }
}

// Runs Recast for one tile; returns the Detour tile bytes, empty when the tile has nothing walkable.
std::vector<unsigned char> BuildTile(rcContext& ctx, const NavBuildGeometry& g, const NavBuildSettings& s, rcConfig cfg,
                                     int tx, int tz, const Bounds& bounds) {
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The box is the tile's own square widened by the border on all sides. With the origin at 0, 8
    // m tiles and a 1.5 m border, tile 1 covers x from 6.5 to 17.5.
    cfg.bmin[0] = bounds.min.x + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[1] = bounds.min.y;
    cfg.bmin[2] = bounds.min.z + static_cast<float>(tz) * tileWorld - border;
    cfg.bmax[0] = bounds.min.x + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[1] = bounds.max.y;
    cfg.bmax[2] = bounds.min.z + static_cast<float>(tz + 1) * tileWorld + border;

    TileScratch t;
    if (!rcCreateHeightfield(&ctx, *t.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return {};
    if (!Rasterize(ctx, g, s, cfg, t)) return {};
    // Low obstacles go first: this filter makes spans walkable again, and run later it would undo
    // what the ledge filter had switched off.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *t.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *t.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *t.solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *t.solid, *t.compact)) return {};
    // Must precede the erosion, so the agent's radius is kept clear around blockers just as around
    // walls.
    MarkBlockers(ctx, g, s, cfg, *t.compact);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *t.compact)) return {};
    // The region step below grows its regions from these distances.
    if (!rcBuildDistanceField(&ctx, *t.compact)) return {};
    if (!rcBuildRegions(&ctx, *t.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};
    if (!rcBuildContours(&ctx, *t.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *t.contours)) return {};
    // An ordinary outcome for a tile with nothing to walk on, so nothing is logged.
    if (t.contours->nconts == 0) return {};
    if (!rcBuildPolyMesh(&ctx, *t.contours, cfg.maxVertsPerPoly, *t.polys)) return {};
    if (!rcBuildPolyMeshDetail(&ctx, *t.polys, *t.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *t.detail))
        return {};
    if (t.polys->npolys == 0) return {};

    // Polygon flags carry the area as one bit, so a query's area mask is a Detour include mask.
    std::vector<unsigned short> flags(static_cast<size_t>(t.polys->npolys));
    // Undoes the + 1 from MarkAreas: area 3 was stored as 4, becomes 3 again and gets flag 1 << 3
    // = 8. Areas above kMaxArea share its bit.
    for (int i = 0; i < t.polys->npolys; ++i) {
        const int area = std::max(0, static_cast<int>(t.polys->areas[i]) - 1);
        flags[i] = static_cast<unsigned short>(1u << std::min(area, NavMesh::kMaxArea));
        t.polys->areas[i] = static_cast<unsigned char>(area);
    }

    dtNavMeshCreateParams p{};
    p.verts = t.polys->verts;
    p.vertCount = t.polys->nverts;
    p.polys = t.polys->polys;
    p.polyAreas = t.polys->areas;
    p.polyFlags = flags.data();
    p.polyCount = t.polys->npolys;
    p.nvp = t.polys->nvp;
    p.detailMeshes = t.detail->meshes;
    p.detailVerts = t.detail->verts;
    p.detailVertsCount = t.detail->nverts;
    p.detailTris = t.detail->tris;
    p.detailTriCount = t.detail->ntris;
    // Detour takes these three in metres, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    p.tileX = tx;
    p.tileY = tz;
    // Recast has already taken the border off these bounds, so they are the tile's own square and
    // not cfg's widened box.
    rcVcopy(p.bmin, t.polys->bmin);
    rcVcopy(p.bmax, t.polys->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return {};
    // Copied because Detour allocated the block and it must go back through dtFree.
    std::vector<unsigned char> bytes(data, data + size);
    dtFree(data);
    return bytes;
}

// Smallest number of bits that can number v tiles: 1 gives 0, 2209 gives 12.
int Log2Ceil(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}

}  // namespace

uint64_t NavMeshBuilder::Key(const NavBuildGeometry& geometry, const NavBuildSettings& settings) {
    return HashSettings(geometry.Hash(), settings);
}

std::shared_ptr<const NavMeshData> NavMeshBuilder::Build(const NavBuildGeometry& geometry,
                                                         const NavBuildSettings& requested) {
    const auto start = std::chrono::steady_clock::now();
    // A copy, because removing bad triangles changes it and the caller's geometry has to stay as
    // it is.
    NavBuildGeometry g = geometry;
    if (const int bad = g.RemoveBadTriangles(); bad > 0)
        LogError("nav mesh build: skipped {} triangles with bad indices or points", bad);
    if (g.empty()) {
        LogError("nav mesh build: no walkable geometry");
        return nullptr;
    }
    const NavBuildSettings s = requested.Validated();
    const Bounds bounds = GeometryBounds(g);

    // Grow the tiles until the grid fits the polygon reference bits.
    int tileCells = kBaseTileCells;
    int gridW = 0, gridH = 0, tilesX = 0, tilesZ = 0;
    rcCalcGridSize(&bounds.min.x, &bounds.max.x, s.cellSize, &gridW, &gridH);
    // Doubling the edge cuts the tile count to about a quarter. A 3000 x 3000 cell grid needs 94 x
    // 94 = 8836 tiles at 32 cells, over the 4096 limit, and 47 x 47 = 2209 at 64, which fits.
    for (;;) {
        tilesX = std::max(1, (gridW + tileCells - 1) / tileCells);
        tilesZ = std::max(1, (gridH + tileCells - 1) / tileCells);
        if (tilesX * tilesZ <= kMaxTiles) break;
        tileCells *= 2;
    }

    auto data = std::make_shared<NavMeshData>();
    // Hashed from the arguments as passed in, not from the cleaned copy or the validated settings,
    // so a caller computing Key from the same inputs finds this mesh in the cache.
    data->key = Key(geometry, requested);
    data->settings = s;
    const int tileBits = Log2Ceil(tilesX * tilesZ);
    rcVcopy(data->params.orig, &bounds.min.x);
    data->params.tileWidth = static_cast<float>(tileCells) * s.cellSize;
    data->params.tileHeight = data->params.tileWidth;
    data->params.maxTiles = 1 << tileBits;
    // Tiles and polygons share 22 bits: 2209 tiles take 12, leaving 10, so 1024 polygons per tile.
    data->params.maxPolys = 1 << (22 - tileBits);

    // False turns off Recast's own log and timers.
    rcContext ctx(false);
    const rcConfig cfg = TileConfig(s, tileCells);
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            std::vector<unsigned char> bytes = BuildTile(ctx, g, s, cfg, tx, tz, bounds);
            // Empty tiles are left out, so the list can be shorter than the grid; each entry
            // carries its own coordinates.
            if (!bytes.empty()) data->tiles.push_back({tx, tz, std::move(bytes)});
        }
    }
    if (data->tiles.empty()) {
        LogError("nav mesh build: the geometry has no walkable surface for an agent of radius {} and height {}",
                 s.agentRadius, s.agentHeight);
        return nullptr;
    }
    data->buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return data;
}

}  // namespace engine
