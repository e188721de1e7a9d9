// The crowd's settings: how many agents it holds, how each steers, and where built meshes are kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "NavTestWorld.h"
#include "engine/core/Log.h"
#include "engine/nav/NavCrowd.h"

using namespace engine;
using navtest::World;

namespace {

int CountLogged(const std::string& text) {
    int n = 0;
    for (const LogEntry& e : Log::Recent()) n += e.text.find(text) != std::string::npos;
    return n;
}

}  // namespace

TEST(NavCrowdSettings, AnAgentBeyondTheCapacityIsRefusedByNameOnceAndJoinsWhenThereIsRoom) {
    World w;
    w.nav->setCrowdCapacity(2);
    Log::ClearRecent();
    NavMeshAgent& a = w.MakeAgent({-4, 0, 0}, "Ann");
    NavMeshAgent& b = w.MakeAgent({0, 0, 0}, "Ben");
    NavMeshAgent& c = w.MakeAgent({4, 0, 0}, "Cleo");
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(b.isOnNavMesh());
    EXPECT_FALSE(c.isOnNavMesh());
    EXPECT_FALSE(c.SetDestination({4, 0, 8}));
    // Moved, the refused agent tries again, but says so only once.
    c.transform().setPosition({5, 0, 0});
    w.Run(0.2f);
    EXPECT_FALSE(c.isOnNavMesh());
    EXPECT_EQ(CountLogged("NavMeshAgent on 'Cleo': refused, the crowd is full (2 agents)"), 1);

    w.nav->setCrowdCapacity(3);
    EXPECT_EQ(w.nav->crowd()->capacity(), 3);
    for (NavMeshAgent* agent : {&a, &b, &c}) EXPECT_TRUE(agent->isOnNavMesh()) << agent->name();
    ASSERT_TRUE(c.SetDestination({5, 0, 8}));
    EXPECT_TRUE(w.RunUntil([&] { return !c.pathPending() && !c.hasPath(); }, 10));
    EXPECT_LT(navtest::FlatDistance(c.transform().position(), {5, 0, 8}), 0.2f);
}

TEST(NavCrowdSettings, UnseenAnAgentSkipsAvoidanceAndTheEveryStepShortcutAndGetsItsOwnQualityBack) {
    World w;
    NavMeshAgent& a = w.MakeAgent({0, 0, 0});
    a.obstacleAvoidanceType = ObstacleAvoidanceType::GoodQualityObstacleAvoidance;
    w.Run(0.05f);
    auto params = [&] { return w.nav->crowd()->agent(0)->params; };  // the only agent
    ASSERT_TRUE(params().updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE);
    EXPECT_EQ(params().obstacleAvoidanceType, 1);  // the crowd's second avoidance setting
    // Two hiders may both say so: the second call changes nothing.
    a.SteerUnseen(true);
    a.SteerUnseen(true);
    EXPECT_EQ(a.obstacleAvoidanceType, ObstacleAvoidanceType::NoObstacleAvoidance);
    w.Run(0.05f);
    EXPECT_FALSE(params().updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE);
    EXPECT_FALSE(params().updateFlags & DT_CROWD_OPTIMIZE_VIS);
    EXPECT_TRUE(params().updateFlags & DT_CROWD_OPTIMIZE_TOPO);
    // It still walks its path.
    ASSERT_TRUE(a.SetDestination({0, 0, 10}));
    EXPECT_TRUE(w.RunUntil([&] { return !a.pathPending() && !a.hasPath(); }, 10));
    EXPECT_LT(navtest::FlatDistance(a.transform().position(), {0, 0, 10}), 0.2f);
    a.SteerUnseen(false);
    EXPECT_EQ(a.obstacleAvoidanceType, ObstacleAvoidanceType::GoodQualityObstacleAvoidance);
    w.Run(0.05f);
    EXPECT_TRUE(params().updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE);
    EXPECT_TRUE(params().updateFlags & DT_CROWD_OPTIMIZE_VIS);
}

// A nav system made after the default folder is set keeps its meshes there: the next start reads
// the file, and a damaged one is built again and written anew.
TEST(NavCrowdSettings, TheDefaultCacheFolderServesLaterStartsAndADamagedFileIsRebuilt) {
    const auto folder = std::filesystem::temp_directory_path() / "kv-nav-default-cache";
    std::filesystem::remove_all(folder);
    NavSystem::SetDefaultCacheFolder(folder);
    const std::string scene = R"({"objects": [{"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "NavWalkable"}]}]})";
    auto start = [&] {
        Engine e;
        EXPECT_NE(e.scenes().LoadFromText(scene, "Yard"), nullptr);
        EXPECT_NE(e.system<NavSystem>()->mesh(), nullptr);
        return e.system<NavSystem>()->lastCameFromCache();
    };
    EXPECT_FALSE(start());
    EXPECT_TRUE(start());
    ASSERT_FALSE(std::filesystem::is_empty(folder));
    for (const auto& f : std::filesystem::directory_iterator(folder)) {
        std::fstream file(f.path(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(-3, std::ios::end);
        file.write("bad", 3);
    }
    EXPECT_FALSE(start());
    EXPECT_TRUE(start());
    NavSystem::SetDefaultCacheFolder({});
    EXPECT_FALSE(start());
    std::filesystem::remove_all(folder);
}
