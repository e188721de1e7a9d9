#pragma once
// Builds the nav mesh of a scene when it loads, from the colliders its NavWalkable components mark
// (through the content cache, so a reload skips the build), owns the crowd, and steps the agents
// once per frame after Update. One mesh for all loaded scenes: it is made again when a scene with
// walkables loads or unloads.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/nav/NavBuildGeometry.h"
#include "engine/nav/NavMeshCache.h"

namespace engine {

class NavCrowd;
class NavMesh;
class NavMeshAgent;
class NavMeshObstacle;
class NavWalkable;

class NavSystem : public EngineSystem {
public:
    int order() const override { return kOrderNav; }
    NavSystem();
    ~NavSystem() override;

    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    void OnAfterUpdate() override;

    // Builds (or takes from the cache) the mesh of every live walkable now (leaving out those of
    // `leaving`, a scene about to unload); false when there is none.
    bool Rebuild(const Scene* leaving = nullptr);
    // Uses a mesh built elsewhere (tools, benchmarks); null drops the current one.
    void UseMesh(std::shared_ptr<const NavMeshData> data);
    // Steps the crowd by dt and moves the agents (the frame does this with the scaled delta time).
    void Step(float dt);

    // How many agents the crowd holds; one more is refused with an error naming its body. A change
    // makes the crowd again (its agents join it anew).
    int crowdCapacity() const { return crowdCapacity_; }
    void setCrowdCapacity(int capacity);

    // The folder every nav system made from now on keeps its built meshes in (empty: memory only).
    // The runner sets it to the data folder's nav-mesh folder unless told to start cold.
    static void SetDefaultCacheFolder(const std::filesystem::path& folder) { defaultCacheFolder_ = folder; }
    static const std::filesystem::path& defaultCacheFolder() { return defaultCacheFolder_; }

    NavMesh* mesh() const { return mesh_.get(); }
    NavCrowd* crowd() const { return crowd_.get(); }
    NavMeshCache& cache() { return cache_; }
    // How the last mesh came: its build time (0 when it came from the cache).
    double lastBuildSeconds() const { return lastBuildSeconds_; }
    bool lastCameFromCache() const { return lastFromCache_; }

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);

private:
    void DropMesh();
    void GatherGeometry(const Scene* leaving, NavBuildGeometry& geometry, NavBuildSettings& settings) const;
    static bool HasWalkables(const Scene& scene);

    static inline std::filesystem::path defaultCacheFolder_;

    NavMeshCache cache_;
    int crowdCapacity_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    double lastBuildSeconds_ = 0;
    bool lastFromCache_ = false;
    std::vector<Ref<NavMeshAgent>> agents_;
    std::vector<Ref<NavMeshObstacle>> obstacles_;
};

}  // namespace engine
