#pragma once
// Builds a tiled Detour nav mesh from a triangle soup with Recast. Tiles keep polygons small, so an
// obstacle that switches polygons off closes only a few metres around itself.
#include <memory>

#include "engine/nav/NavBuildGeometry.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

class NavMeshBuilder {
public:
    // The cache key of a build: geometry and settings together.
    static uint64_t Key(const NavBuildGeometry& geometry, const NavBuildSettings& settings);
    // Returns null (with a logged error) when nothing walkable could be built.
    static std::shared_ptr<const NavMeshData> Build(const NavBuildGeometry& geometry, const NavBuildSettings& settings);
};

}  // namespace engine
