// The waterway passage: the four volumes in order, from either end, clear the waterway mission.
#include <gtest/gtest.h>

#include <vector>

#include "SkyWorldFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/SuiroManager.h"
#include "game/world/SuiroTukaTrigger.h"
#include "game/world/TrophyManager.h"

namespace {

// The tests feed volume numbers to SuiroEnter, directly or by moving a body through trigger boxes,
// and read the progress and the mission afterwards. SuiroTuka holds the whole state: 0 before a
// start, 1 to 4 when coming from volume 1, and -1 to -4 when coming from volume 4. A number that
// is not the next one in the chosen direction changes nothing.
constexpr auto kSuiro = static_cast<game::Trophy::ID>(42);

class WaterwayTest : public world_test::SkyWorldFixture {
protected:
    WaterwayTest() {
        missions = Obj("TrophyManager")->AddComponent<game::TrophyManager>();
        // The mission needs a row in the list to be marked as cleared. It is the only row, so the
        // cases below reset it as index 0.
        game::Trophy row;
        row.tID = kSuiro;
        missions->trophys.push_back(row);
        waterway = Obj("SuiroManager")->AddComponent<game::SuiroManager>();
    }

    game::TrophyManager* missions = nullptr;
    game::SuiroManager* waterway = nullptr;
};

TEST_F(WaterwayTest, OnlyTheFourVolumesInOrderFromEitherEndClearTheMission) {
    struct Case {
        std::vector<int> volumes;
        int progress;
        bool cleared;
    };
    // In the last case 4 gives -1, 1 is ignored, 3 gives -2, 2 gives -3, the second 4 is ignored
    // and 1 gives -4, which clears the mission.
    const Case cases[] = {
        {{1, 2, 1, 3, 4}, 4, true},  // the second 1 is ignored
        {{4, 3, 2, 1}, -4, true},
        {{1, 4}, 1, false},
        {{1, 2, 3, 2, 1}, 3, false},  // turning back half-way keeps the point reached
        {{2, 3, 4}, -1, false},  // the 4 starts the way back
        {{4, 1, 3, 2, 4, 1}, -4, true},
    };
    for (const Case& c : cases) {
        // A passage does not reset itself, so both the progress and the cleared mark are put back
        // before each case.
        waterway->SuiroTuka = 0;
        missions->trophys[0].Clear = false;
        for (int v : c.volumes) waterway->SuiroEnter(v);
        std::string order;
        for (int v : c.volumes) order += std::to_string(v) + " ";
        EXPECT_EQ(waterway->SuiroTuka, c.progress) << order;
        EXPECT_EQ(missions->MissionCheck(kSuiro), c.cleared) << order;
    }
}

TEST_F(WaterwayTest, PassingAgainAfterTheEndStaysAtTheEnd) {
    // After 4 the way back neither counts down nor starts a passage from the other end.
    for (int v : {1, 2, 3, 4, 3, 2, 1}) waterway->SuiroEnter(v);
    EXPECT_EQ(waterway->SuiroTuka, 4);
    EXPECT_TRUE(missions->MissionCheck(kSuiro));
}

TEST_F(WaterwayTest, AnyBodyFloatingThroughTheVolumesCounts) {
    for (int num = 1; num <= 4; ++num) {
        engine::GameObject* go = Obj("SuiroTuka" + std::to_string(num));
        go->transform().setPosition(engine::Vec3(0, 0, static_cast<float>(num) * 10));
        auto* volume = go->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        // Each volume is 2 deep, so the first spans z 9 to 11 and the last 39 to 41.
        volume->size = engine::Vec3(4, 2, 2);
        go->AddComponent<game::SuiroTukaTrigger>()->num = num;
    }
    engine::GameObject* crate = Obj("Crate");  // untagged, as a box drifting down the water
    crate->transform().setPosition(engine::Vec3(0, 0, 0));
    crate->AddComponent<engine::BoxCollider>();
    auto* body = crate->AddComponent<engine::Rigidbody>();
    // A kinematic body goes only where MovePosition sends it, so gravity cannot pull the crate out
    // of the volumes' path.
    body->isKinematic = true;
    // Steps of 1 are shorter than a volume is deep, so none is jumped over, and 45 steps carry the
    // crate beyond the last one.
    for (int step = 1; step <= 45; ++step) {
        body->MovePosition(engine::Vec3(0, 0, static_cast<float>(step)));
        Frames(2);
    }
    EXPECT_EQ(waterway->SuiroTuka, 4);
    EXPECT_TRUE(missions->MissionCheck(kSuiro));
}

}  // namespace
