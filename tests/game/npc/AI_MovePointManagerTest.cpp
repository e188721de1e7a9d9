// The move-point registry: route ends gathered at start, the way search over them, the lectern and
// flight tables read through their guarded accessors, and the one instance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/npc/AI_MovePointManager.h"
#include "game/npc/MovePoints.h"

namespace {

using engine::Vec3;
using game::AI_MovePointManager;
using game::MovePoints;

class AI_MovePointManagerTest : public ::testing::Test {
protected:
    AI_MovePointManagerTest() {
        manager = engine_.CreateGameObject("AI_MovePointManager")->AddComponent<AI_MovePointManager>();
    }

    engine::Transform* Point(const Vec3& at) {
        engine::GameObject* go = engine_.CreateGameObject("P" + std::to_string(pointCount++));
        go->transform().setPosition(at);
        return &go->transform();
    }

    // A route through the given positions.
    MovePoints* Route(std::initializer_list<Vec3> at) {
        auto* route = engine_.CreateGameObject("Route")->AddComponent<MovePoints>();
        for (const Vec3& p : at) route->MovePoint.emplace_back(Point(p));
        manager->m_movePoints.emplace_back(route);
        return route;
    }

    engine::Engine engine_;
    AI_MovePointManager* manager = nullptr;
    int pointCount = 0;
};

TEST_F(AI_MovePointManagerTest, IsTheInstanceAndLinksTheEndsOfEveryRouteAtStart) {
    EXPECT_EQ(AI_MovePointManager::Instance(), manager);
    Route({{0, 0, 0}, {5, 0, 0}, {5, 0, 5}});
    manager->m_movePoints.emplace_back(nullptr);  // an empty slot stays unlinked
    Route({{1, 0, 1}});
    engine_.StepFrames(1);
    ASSERT_EQ(manager->Pointlink.size(), 3u);
    EXPECT_EQ(manager->Pointlink[0].Begin, Vec3(0, 0, 0));
    EXPECT_EQ(manager->Pointlink[0].End, Vec3(5, 0, 5));
    EXPECT_FALSE(manager->Pointlink[1].HasPoints);
    EXPECT_EQ(manager->Pointlink[2].Begin, manager->Pointlink[2].End);
}

TEST_F(AI_MovePointManagerTest, WaySearchTakesTheFirstBeginRouteAndStopsAtTheFirstEndRoute) {
    const Vec3 a(0, 0, 0), b(10, 0, 0), c(20, 0, 0), d(30, 0, 0);
    MovePoints* ab = Route({a, b});
    MovePoints* bc = Route({b, c});
    MovePoints* cd = Route({c, d});
    MovePoints* ad = Route({a, d});
    engine_.StepFrames(1);
    struct Case {
        Vec3 begin, end;
        std::vector<MovePoints*> expected;
    };
    const Case cases[] = {
        {a, d, {ab, cd}},  // begin on route 0, the walk ends at route 2 (route 1 in between is left out)
        {a, b, {ab, ab}},  // both ends on one route: it is added twice
        {c, b, {ab}},      // the end route comes before the begin route: only the end route
        {b, Vec3(99), {bc}}, {Vec3(99), Vec3(98), {}},
    };
    for (const Case& c : cases) {
        const auto found = manager->SearchWayPoint(c.begin, c.end);
        ASSERT_EQ(found.size(), c.expected.size());
        for (size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i], c.expected[i]->MovePoint);
    }
    (void)ad;
}

TEST_F(AI_MovePointManagerTest, LecternAndFlightTablesAnswerNullOutsideWhatIsAuthored) {
    engine::Transform* centre21 = Point({1, 2, 3});
    manager->KyodanPosC.resize(3);
    manager->KyodanPosC[2].trm = {nullptr, centre21};
    manager->RunawayPoint = {engine::Ref<engine::Transform>(Point({4, 0, 4}))};
    EXPECT_EQ(AI_MovePointManager::KyodanAt(manager->KyodanPosC, 2, 1), centre21);
    EXPECT_EQ(AI_MovePointManager::KyodanAt(manager->KyodanPosC, 2, 0), nullptr);
    EXPECT_EQ(AI_MovePointManager::KyodanAt(manager->KyodanPosC, 2, 2), nullptr);
    EXPECT_EQ(AI_MovePointManager::KyodanAt(manager->KyodanPosC, 3, 1), nullptr);
    EXPECT_EQ(AI_MovePointManager::KyodanAt(manager->KyodanPosL, 1, 1), nullptr);
    EXPECT_NE(manager->RunawayPointAt(0), nullptr);
    EXPECT_EQ(manager->RunawayPointAt(1), nullptr);
    EXPECT_EQ(manager->RunawayPointAt(-1), nullptr);
}

}  // namespace
