#pragma once
// Bullet and DetourCrowd set up directly, without our layer: the bare side of the side-by-side
// benchmarks. A runner declares these after everything it adds to them, so they go first: the world
// lets go of its objects while they still exist, and the crowd and mesh are freed last of all.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshData.h"

namespace bench {

struct BareBullet {
    BareBullet() = default;
    BareBullet(const BareBullet&) = delete;
    BareBullet& operator=(const BareBullet&) = delete;
    ~BareBullet() {
        if (!world) return;
        for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i)
            world->removeCollisionObject(world->getCollisionObjectArray()[i]);
    }

    void Build(float gravity) {
        config = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world =
            std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
        world->setGravity(btVector3(0, -gravity, 0));
    }

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
};

struct BareDetour {
    BareDetour() = default;
    BareDetour(const BareDetour&) = delete;
    BareDetour& operator=(const BareDetour&) = delete;
    ~BareDetour() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    // The mesh from its tiles, a query, and a crowd with the filter and the avoidance our layer uses.
    bool Build(const engine::NavMeshData& data, const dtQueryFilter& with, int maxAgents, float maxAgentRadius) {
        mesh = dtAllocNavMesh();
        if (!mesh || dtStatusFailed(mesh->init(&data.params))) return false;
        for (const engine::NavMeshTileData& tile : data.tiles) {
            auto* bytes = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.bytes.size()), DT_ALLOC_PERM));
            std::memcpy(bytes, tile.bytes.data(), tile.bytes.size());
            mesh->addTile(bytes, static_cast<int>(tile.bytes.size()), DT_TILE_FREE_DATA, 0, nullptr);
        }
        query = dtAllocNavMeshQuery();
        if (!query || dtStatusFailed(query->init(mesh, 4096))) return false;
        filter = with;
        crowd = dtAllocCrowd();
        if (!crowd || !crowd->init(maxAgents, maxAgentRadius, mesh)) return false;
        *crowd->getEditableFilter(0) = filter;
        engine::NavCrowd::SetUpAvoidance(*crowd);
        return true;
    }

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
};

}  // namespace bench
