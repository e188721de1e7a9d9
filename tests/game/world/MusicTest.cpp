// Music by place and time, battle music on demand and the school chimes.
#include <gtest/gtest.h>

#include "SkyWorldFixture.h"

namespace {

using BGM = game::SystemManager::BGM_MainID;

class MusicTest : public world_test::SkyWorldFixture {
protected:
    // The time is in seconds since midnight, so 46800 is 13:00. Mx and Mz are the position the
    // music choice looks at.
    void At(float gameTime, float x = 0, float z = 0) {
        sm->GameTime = gameTime;
        sm->Mx = x;
        sm->Mz = z;
    }

    // One clock-line refresh's chime check with the given clock text; true when it rang.
    bool ChimeAt(const char* clock) {
        sm->TimeStr = std::string("第 1 天 - ") + clock + " ￥ 500";
        // Emptied first, so that anything in the queue after the check was put there by this
        // check.
        sound->seRequestQueue.clear();
        const int before = sm->chimeFlag;
        sm->ChimeCheck();
        const bool rang = !sound->seRequestQueue.empty();
        // Every ring must also change chimeFlag, and silence must leave it alone; each call checks
        // that the two agree.
        EXPECT_EQ(rang, before != sm->chimeFlag) << clock;
        return rang;
    }
};

TEST_F(MusicTest, TheMainMusicFollowsTheTimeOfDayAndNothingChangesBeforeSeven) {
    struct Case {
        float time;
        BGM id;
        const char* clip;
    };
    // The rows run in order on one manager and the order matters: the 06:30 row expects the
    // evening track only because the row before it started that track.
    const Case cases[] = {
        {30000, BGM::main_Morning, "audiostock_67673s"},
        {50000, BGM::main_Afternoon, "audiostock_55898s"},
        {60000, BGM::main_AfterShool, "audiostock_138474s"},
        {23400, BGM::main_AfterShool, "audiostock_138474s"},  // 06:30: the evening music goes on
        {43200, BGM::main_Morning, "audiostock_67673s"},      // 12:00 exactly: still the morning
        {43201, BGM::main_Afternoon, "audiostock_55898s"},
    };
    for (const Case& c : cases) {
        At(c.time);
        sm->Play_BGM_Main();
        Frames(1);
        EXPECT_EQ(sm->Sound_BGM_MainID, c.id) << c.time;
        EXPECT_EQ(MusicPlaying(), c.clip) << c.time;
    }
}

TEST_F(MusicTest, InsideTheParkBoxTheParkMusicPlaysWhateverTheTime) {
    At(46800, -100, -100);  // 13:00 in the park
    sm->Play_BGM_Main();
    Frames(1);
    EXPECT_EQ(sm->Sound_BGM_MainID, BGM::Yuenchi);
    EXPECT_EQ(MusicPlaying(), "audiostock_113067s");

    // Only x has changed, and the value on the edge itself no longer counts as inside, so the time
    // of day decides again.
    At(46800, -61.2f, -100);  // on the park's open edge: outside
    sm->Play_BGM_Main();
    EXPECT_EQ(sm->Sound_BGM_MainID, BGM::main_Afternoon);
}

TEST_F(MusicTest, BattleMusicByIdReplacesTheParkMusicAndOtherIdsChangeNothing) {
    sm->Play_BGM_Yuenchi();
    // This id is not one of the battle tracks, so the call must leave the park music running.
    sm->PlayBGM_FromID(3);
    EXPECT_EQ(sm->Sound_BGM_MainID, BGM::Yuenchi);
    sm->PlayBGM_FromID(static_cast<int>(BGM::Battle1));
    Frames(1);
    EXPECT_EQ(sm->Sound_BGM_MainID, BGM::Battle1);
    EXPECT_EQ(MusicPlaying(), "audiostock_95988s");
    sm->PlayBGM_FromID(static_cast<int>(BGM::BattleUFO));
    Frames(1);
    EXPECT_EQ(sm->Sound_BGM_MainID, BGM::BattleUFO);
    EXPECT_EQ(MusicPlaying(), "audiostock_83421");
}

// The show track replaces what is heard but not what is recorded, so the id still names the main
// music that was chosen before.
TEST_F(MusicTest, TheTeddyShowTrackLeavesTheMainMusicIdAlone) {
    sm->Play_BGM_Afternoon();
    sm->Play_BGM_TeddyShow();
    Frames(1);
    EXPECT_EQ(sm->Sound_BGM_MainID, BGM::main_Afternoon);
    EXPECT_EQ(MusicPlaying(), "audiostock_137981s");
}

TEST_F(MusicTest, AChimeTimeSeenOnSeveralRefreshesRingsOnce) {
    EXPECT_FALSE(ChimeAt("08:29"));
    EXPECT_TRUE(ChimeAt("08:30"));
    // The flag holds the index of the chime that rang last. With 0 stored, the later refreshes at
    // 08:30 find their own index there and stay silent.
    EXPECT_EQ(sm->chimeFlag, 0);
    EXPECT_FALSE(ChimeAt("08:30"));
    EXPECT_FALSE(ChimeAt("08:30"));
    EXPECT_FALSE(ChimeAt("08:31"));
}

TEST_F(MusicTest, SkippingPastAChimeRingsOnlyTheTimeShown) {
    EXPECT_FALSE(ChimeAt("08:20"));
    // The check looks only at the time shown, so it goes straight to index 1 without making up for
    // index 0.
    EXPECT_TRUE(ChimeAt("08:40"));
    EXPECT_EQ(sm->chimeFlag, 1);
    EXPECT_FALSE(ChimeAt("08:41"));  // the 08:30 chime is not rung late
}

TEST_F(MusicTest, EveryChimeOfTheDayRingsInTurnAndTheFirstRingsAgainNextDay) {
    const char* times[] = {"08:30", "08:40", "09:40", "10:30", "10:40", "11:30",
                           "11:40", "12:30", "13:10", "14:00", "14:10", "15:00"};
    int value = 0;
    for (const char* t : times) {
        EXPECT_TRUE(ChimeAt(t)) << t;
        // The value runs from 0 to 11 in the order of the table.
        EXPECT_EQ(sm->chimeFlag, value++);
    }
    // The stored 11 differs from index 0, so the first chime is free to ring again without any
    // reset at midnight.
    EXPECT_TRUE(ChimeAt("08:30"));  // the day ended on 11
}

TEST_F(MusicTest, TheThreeOClockChimeOpensTheAfterSchoolObstacles) {
    engine::GameObject* a = Obj("ObstacleA", false);
    engine::GameObject* b = Obj("ObstacleB", false);
    sm->NavMeshObstacleAfterSchool = {RefOf(a), RefOf(b)};
    // An earlier chime rings without touching the obstacles, which shows that switching them on
    // belongs to 15:00 and not to ringing as such.
    EXPECT_TRUE(ChimeAt("14:10"));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(ChimeAt("15:00"));
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
}

}  // namespace
