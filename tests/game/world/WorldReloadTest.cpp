// The world scene loaded again: the world manager's object outlives loads, so the second load must
// leave one manager, wired to the scene just loaded, and the store's goods it handles lose their
// rigid bodies while the store's interior is off.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/SystemManager.h"

namespace {

using game::SystemManager;

std::vector<SystemManager*> Managers(const engine::Engine& e) {
    std::vector<SystemManager*> found;
    e.FindObjectsOfType(found, true);
    return found;
}

int GoodsWithBodies(const std::vector<engine::Ref<engine::GameObject>>& goods) {
    int n = 0;
    for (const auto& g : goods)
        if (g && g->GetComponent<engine::Rigidbody>()) ++n;
    return n;
}

TEST(WorldReloadTest, LoadingTheWorldTwiceLeavesOneManagerThatRemovesTheGoodsBodies) {
    auto e = std::make_unique<engine::Engine>();
    ASSERT_NE(e->scenes().LoadNow("wkarstvale"), nullptr);
    e->StepFrames(10);
    for (int load = 0; load < 2; ++load) {
        ASSERT_NE(e->scenes().LoadNow("wkarstvale"), nullptr);
        e->StepFrames(10);
    }
    const std::vector<SystemManager*> managers = Managers(*e);
    ASSERT_EQ(managers.size(), 1u);
    SystemManager* world = SystemManager::Instance();
    ASSERT_EQ(world, managers[0]);
    ASSERT_EQ(world->Obj_ConSyohinsA.size(), 3u);
    ASSERT_TRUE(world->Obj_ConSyohinsA[0]);
    ASSERT_TRUE(world->Human_Susiya1);
    EXPECT_EQ(GoodsWithBodies(world->Obj_ConSyohinsA), 0);
    EXPECT_EQ(GoodsWithBodies(world->Obj_ConSyohinsB), 0);
    EXPECT_EQ(SystemManager::FrameUnvisibleCntKonbiniA, 3);
    EXPECT_EQ(SystemManager::FrameUnvisibleCntKonbiniB, 3);
}

}  // namespace
