// The Recast build from a triangle soup, nearest-point sampling and the content cache, without a scene.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavTestWorld.h"

using namespace engine;

namespace {

NavBuildSettings SmallAgent() {
    NavBuildSettings s;
    s.agentRadius = 0.3f;
    s.agentHeight = 1.8f;
    return s;
}

// A 20 m floor with its top at y = 0, a 2 m blocking box on it and a raised walkable platform.
NavBuildGeometry FloorWithBox() {
    NavBuildGeometry g;
    g.AppendBox({0, -0.5f, 0}, {10, 0.5f, 10}, Quat(1, 0, 0, 0), NavMesh::kWalkable);
    g.AppendBox({4, 1, 4}, {1, 1, 1}, Quat(1, 0, 0, 0), NavMesh::kNotWalkable);
    return g;
}

}  // namespace

TEST(NavBuild, FloorBuildsAndSamplesToItsSurface) {
    auto data = NavMeshBuilder::Build(FloorWithBox(), SmallAgent());
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->tiles.empty());
    auto mesh = NavMesh::Create(data);
    ASSERT_NE(mesh, nullptr);

    struct Case {
        Vec3 point;
        float maxDistance;
        int areaMask;
        bool hit;
    };
    const Case cases[] = {
        {{0, 1, 0}, 2.0f, NavMesh::kAllAreas, true},       // above the floor
        {{0, 1, 0}, 0.5f, NavMesh::kAllAreas, false},      // the floor is farther than asked
        {{0, 0, 0}, 1.0f, 1 << 3, false},                  // floor is area 0, mask wants area 3
        {{0, 0, 0}, 1.0f, 1 << NavMesh::kWalkable, true},  // the walkable bit alone
        {{4, 2.2f, 4}, 0.5f, NavMesh::kAllAreas, false},   // on top of the blocking box
        {{40, 0, 40}, 5.0f, NavMesh::kAllAreas, false},    // far off the mesh
        {{0, 0, 0}, 0.0f, NavMesh::kAllAreas, false},      // no distance at all
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(mesh->Sample(c.point, hit, c.maxDistance, c.areaMask), c.hit)
            << c.point.x << "," << c.point.y << "," << c.point.z << " within " << c.maxDistance;
        EXPECT_EQ(hit.hit, c.hit);
        if (!c.hit) continue;
        EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
        EXPECT_NEAR(hit.distance, glm::length(hit.position - c.point), 1e-4f);
        EXPECT_EQ(hit.mask, 1 << NavMesh::kWalkable);
    }
}

TEST(NavBuild, BlockingBoxLeavesAHoleWithAgentClearance) {
    auto mesh = NavMesh::Create(NavMeshBuilder::Build(FloorWithBox(), SmallAgent()));
    ASSERT_NE(mesh, nullptr);
    NavMeshHit hit;
    // Beside the box the nearest mesh point is pushed out to the box face plus the agent radius.
    ASSERT_TRUE(mesh->Sample({4, 0, 4}, hit, 3.0f, NavMesh::kAllAreas));
    const float outside = std::max(std::abs(hit.position.x - 4), std::abs(hit.position.z - 4));
    EXPECT_GE(outside, 1.0f + 0.3f - 0.21f);
}

TEST(NavBuild, BadInputIsReportedNotBuilt) {
    Log::ClearRecent();
    EXPECT_EQ(NavMeshBuilder::Build(NavBuildGeometry{}, SmallAgent()), nullptr);
    NavBuildGeometry broken = FloorWithBox();
    broken.triangles.push_back(0);
    broken.triangles.push_back(1);
    broken.triangles.push_back(9999);  // names a missing vertex
    broken.areas.push_back(0);
    broken.vertices[0].x = NAN;  // spoils the floor's first triangles
    auto data = NavMeshBuilder::Build(broken, SmallAgent());
    EXPECT_NE(data, nullptr);  // the rest still builds
    EXPECT_GE(Log::CountAtLeast(LogLevel::Error), 2u);

    NavBuildSettings silly = SmallAgent();
    silly.cellSize = -1;
    silly.maxSlope = 200;
    const NavBuildSettings fixed = silly.Validated();
    EXPECT_GT(fixed.cellSize, 0.0f);
    EXPECT_LE(fixed.maxSlope, 89.0f);
}

TEST(NavBuild, KeyFollowsGeometryAndSettings) {
    const NavBuildGeometry g = FloorWithBox();
    const uint64_t key = NavMeshBuilder::Key(g, SmallAgent());
    EXPECT_EQ(key, NavMeshBuilder::Key(FloorWithBox(), SmallAgent()));
    NavBuildSettings wider = SmallAgent();
    wider.agentRadius = 0.5f;
    EXPECT_NE(key, NavMeshBuilder::Key(g, wider));
    NavBuildGeometry moved = g;
    moved.vertices[3].y += 0.01f;
    EXPECT_NE(key, NavMeshBuilder::Key(moved, SmallAgent()));
}

TEST(NavBuild, DiskCacheRoundTripsAndRejectsDamagedFiles) {
    const auto folder = std::filesystem::temp_directory_path() / "kv-nav-cache-test";
    std::filesystem::remove_all(folder);
    auto data = NavMeshBuilder::Build(FloorWithBox(), SmallAgent());
    ASSERT_NE(data, nullptr);
    {
        NavMeshCache writer;
        writer.SetDiskFolder(folder);
        writer.Store(data);
    }
    NavMeshCache reader;
    reader.SetDiskFolder(folder);
    auto loaded = reader.Find(data->key);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(reader.hits(), 1);
    ASSERT_EQ(loaded->tiles.size(), data->tiles.size());
    EXPECT_EQ(loaded->tiles[0].bytes, data->tiles[0].bytes);
    EXPECT_NE(NavMesh::Create(loaded), nullptr);

    // Flip a byte in the middle of the file: it is refused and the caller builds again.
    std::filesystem::path file;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) file = entry.path();
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        const auto middle = static_cast<std::streamoff>(std::filesystem::file_size(file) / 2);
        f.seekg(middle);
        const char byte = static_cast<char>(f.get());
        f.seekp(middle);
        f.put(static_cast<char>(~byte));
    }
    NavMeshCache fresh;
    fresh.SetDiskFolder(folder);
    EXPECT_EQ(fresh.Find(data->key), nullptr);
    EXPECT_EQ(fresh.misses(), 1);
    std::filesystem::remove_all(folder);
}

TEST(NavBuild, PathsClimbRampsTheCellsCanHoldAndStopShortOfTheRest) {
    // Across two cells a slope may rise no more than the agent's climb (0.4 m): 1 m cells join a
    // grade of 0.18, 0.2 m cells one of 0.5, and neither joins a slab without a way up.
    struct Case {
        float cellSize;
        float grade;
        NavMeshPathStatus status;
    };
    const Case cases[] = {
        {1.0f, 0.18f, NavMeshPathStatus::PathComplete}, {1.0f, 0.3f, NavMeshPathStatus::PathPartial},
        {0.2f, 0.5f, NavMeshPathStatus::PathComplete},  {0.2f, 1.5f, NavMeshPathStatus::PathPartial},
        {1.0f, 0.0f, NavMeshPathStatus::PathPartial},
    };
    for (const Case& c : cases) {
        NavBuildSettings s = SmallAgent();
        s.cellSize = c.cellSize;
        auto mesh = NavMesh::Create(NavMeshBuilder::Build(navtest::FloorAndSlab(c.grade), s));
        ASSERT_NE(mesh, nullptr);
        const Vec3 from(-25, 0, 0), to(18, 3, 0);
        NavMeshPath path;
        EXPECT_EQ(mesh->CalculatePath(from, to, NavMesh::kAllAreas, path), c.status == NavMeshPathStatus::PathComplete);
        EXPECT_EQ(path.status, c.status) << "cells " << c.cellSize << " grade " << c.grade;
        ASSERT_GE(path.corners.size(), 2u);
        EXPECT_NEAR(path.corners.front().x, from.x, 1.0f);
        const float endHeight = path.corners.back().y;
        EXPECT_EQ(endHeight > 2.5f, c.status == NavMeshPathStatus::PathComplete) << endHeight;
        // Only the walkable area's polygons: a mask without it finds no path at all.
        EXPECT_FALSE(mesh->CalculatePath(from, to, 1 << 3, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(path.corners.empty());
    }
}
