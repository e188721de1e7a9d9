#pragma once
// A built nav mesh as plain bytes: the tile grid and one Detour tile blob per tile. Immutable once
// built, so the cache can hand the same data to every load of a scene.
#include <DetourNavMesh.h>

#include <cstdint>
#include <vector>

#include "engine/nav/NavBuildSettings.h"

namespace engine {

struct NavMeshTileData {
    int x = 0;
    int z = 0;
    std::vector<unsigned char> bytes;
};

struct NavMeshData {
    uint64_t key = 0;  ///< Content hash of the geometry and settings it was built from.
    NavBuildSettings settings;
    dtNavMeshParams params{};
    std::vector<NavMeshTileData> tiles;
    double buildSeconds = 0;  ///< Time the Recast build took (0 when loaded from disk).
};

}  // namespace engine
