// The world manager's set-up and per-frame loop: the clock and calendar, the clock line, the player's
// place, the frame slots and their scheduler, the talk probe, the view distance, the weekday change,
// the lesson notices, the sushi bar's hours and the statics a world entered again starts from.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/CameraController.h"
#include "game/character/rig/Health.h"
#include "game/core/FrameRateCounter.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/core/TSVReader.h"
#include "game/npc/MobPeopleManager.h"
#include "game/ui/CanvasInfoManager.h"
#include "game/world/BeachBBQManager.h"
#include "game/world/ChapelEventManager.h"
#include "game/world/GaAI_GotoPoints.h"
#include "game/world/HoneoManager.h"
#include "game/world/PoliceManager.h"
#include "game/world/RidingClubManager.h"
#include "game/world/SentaiManager.h"
#include "game/world/SuiroGaikotuManager.h"
#include "game/world/SusiyaManager.h"
#include "game/world/SwanManager.h"
#include "game/world/TrophyManager.h"
#include "game/world/UFOManager.h"
#include "support/WorldDriver.h"

namespace {

using game::SystemManager;
using PlaceID = SystemManager::PlaceID;
// The tests assemble a small world by hand, then either step the engine so that the manager's
// frame runs, or set its public fields and call one operation directly. FrameCnt chooses which
// checks a frame or an EventShowCheck call makes, so most tests run the start frame first and then
// set that counter to the slot they are about. Results are read back from the manager's fields,
// its statics and the objects it shows or hides. The statics and the time scale outlive a test, so
// the fixture puts them back when it is destroyed.
constexpr int kPlayerLayer = 8;

class SystemManagerTest : public ::testing::Test {
protected:
    SystemManagerTest() {
        engine::Layers::SetName(kPlayerLayer, "Player");
        engine::Layers::SetName(9, "Ragdoll");
        // The counter is static, so it is zeroed before the manager's first frame; the clock line
        // test relies on that frame being slot 0.
        SystemManager::FrameCnt = 0;
        engine::GameObject* soundObj = engine_.CreateGameObject("SoundManager");
        auto* mixer = soundObj->AddComponent<engine::AudioMixer>();
        mixer->parameters = {{"BGMVolume", 0}, {"SEVolume", 0}, {"VoiceVolume", 0}};
        soundObj->AddComponent<game::SoundManager>()->m_AudioMixer = engine::Ref<engine::AudioMixer>(mixer);
        engine_.CreateGameObject("SaveGameManager")->AddComponent<game::SaveGameManager>();

        player = engine_.CreateGameObject("Player");
        player->setTag("Player");
        status = player->AddComponent<game::CharacterStatus>();

        engine::GameObject* camObj = engine_.CreateGameObject("Main Camera");
        camObj->setTag(engine::Camera::kMainCameraTag);
        camera = camObj->AddComponent<engine::Camera>();
        // The camera starts at the same 140 that the destructor gives DisplayDistance, so the view
        // distance is settled until a test moves the player indoors.
        camera->farClipPlane = 140;

        clockText = engine_.CreateGameObject("TimeText")->AddComponent<engine::Text>();

        sm = engine_.CreateGameObject("SystemManager")->AddComponent<SystemManager>();
        sm->m_Character = player;
        sm->m_Camera = camera;
        sm->m_CanvasTimeText = clockText;
        // The manager's own Update does nothing without a third-person camera, and this fixture
        // has none, so the driver runs the manager's frame in its place.
        driver = engine_.CreateGameObject("Driver")->AddComponent<kvtest::WorldDriver>();
        driver->world = sm;
    }

    ~SystemManagerTest() override {
        // A test that paused or slowed the game would otherwise leave that time scale to the next
        // test, whose clock would then stand still or run slow.
        engine::Time::setTimeScale(1);
        SystemManager::FrameCnt = 0;
        SystemManager::NowFPS = 10;
        SystemManager::FpsMinusDistance = 0;
        SystemManager::DisplayDistance = 140;
        SystemManager::ResetAreaStatics();
        game::SaveGameManager::KillCnt = 0;
    }

    // The clock runs at fifteen times real time, so a frame of the default length adds 15 / 60 =
    // 0.25 game seconds; the expected times below count on it.
    void Frames(int n = 1, float seconds = 1.0f / 60.0f) { engine_.StepFrames(n, seconds); }

public:
    // A timed event with one hidden character (public: the event table takes its address).
    template <typename T>
    game::EventShowManager* MakeEvent() {
        // T has to derive from EventShowManager for the return to compile. The character starts
        // hidden, so finding it active later shows that the event's check ran and accepted the
        // time and place.
        T* manager = engine_.CreateGameObject(std::string(T::StaticType().name()))->template AddComponent<T>();
        engine::GameObject* chara = engine_.CreateGameObject("EventChara");
        chara->SetActive(false);
        manager->Characters.emplace_back(chara);
        return manager;
    }

protected:
    // The first frame runs the manager's start step; the slot counter is then set for the test.
    void Started(int frameCnt = 1) {
        // The start frame moves the counter on as well, so the slot has to be set after it.
        // Started(5) followed by Frames(1) therefore runs slot 5.
        Frames(1);
        SystemManager::FrameCnt = frameCnt;
    }

    // The engine owns the objects behind the pointers below. They are borrowed, and one goes stale
    // once a test destroys its object.
    engine::Engine engine_;
    engine::GameObject* player = nullptr;
    game::CharacterStatus* status = nullptr;
    engine::Camera* camera = nullptr;
    engine::Text* clockText = nullptr;
    SystemManager* sm = nullptr;
    kvtest::WorldDriver* driver = nullptr;
};

TEST_F(SystemManagerTest, TheClockLineShowsDayClockAndMoney) {
    // 26500 s is 7 h 21 min 40 s, and the line drops the seconds. The day is counted from 0 but
    // shown from 1, and the player starts with 500.
    sm->GameTime = 26500;
    Frames(1);  // slot 0: the clock line is built
    EXPECT_EQ(sm->TimeStr, "第 1 天 - 07:21 ￥ 500");
    EXPECT_EQ(clockText->text, sm->TimeStr);

    // Paying resets the slot so that the next frame shows the new amount.
    sm->MoneyAddPay(-100, false, player);
    EXPECT_EQ(SystemManager::FrameCnt, 0);
    Frames(1);
    EXPECT_EQ(sm->TimeStr, "第 1 天 - 07:21 ￥ 400");
}

TEST_F(SystemManagerTest, TheClockAdvancesFifteenGameSecondsPerSecondAndRollsTheDayAndWeekday) {
    Started();
    sm->GameTime = 1000;
    // Ten frames of 0.1 s make one real second, which is 15 game seconds: 1000 becomes 1015.
    Frames(10, 0.1f);
    EXPECT_NEAR(sm->GameTime, 1015, 1e-3);

    sm->GameTime = 86399;
    sm->week = 6;
    // 0.1 s adds 1.5, so 86399 reaches 86400.5. The roll subtracts a whole day and keeps the
    // remaining 0.5, so no time is lost at midnight; the weekday wraps from 6 to 0.
    Frames(1, 0.1f);
    EXPECT_NEAR(sm->GameTime, 0.5f, 1e-3);
    EXPECT_EQ(sm->day, 1);
    EXPECT_EQ(sm->week, 0);
}

TEST_F(SystemManagerTest, APausedGameKeepsTheClockStillButRebuildsTheLineEveryFrame) {
    // Slot 5 does not build the clock line in a running game, so a fresh line here can only come
    // from the paused path. 30000 s is 08:20 exactly.
    Started(5);
    sm->GameTime = 30000;
    engine::Time::setTimeScale(0);
    Frames(1);
    EXPECT_EQ(sm->GameTime, 30000);
    EXPECT_EQ(sm->TimeStr, "第 1 天 - 08:20 ￥ 500");
    status->Money = 777;  // not through the money operation: the slot stays where it is
    Frames(1);
    EXPECT_EQ(sm->TimeStr, "第 1 天 - 08:20 ￥ 777");
    EXPECT_EQ(sm->GameTime, 30000);
}

TEST_F(SystemManagerTest, TheSlotCounterWrapsAndTheSchedulerSeesTheIncrementedValue) {
    auto* crowd = engine_.CreateGameObject("Mob")->AddComponent<game::MobPeopleManager>();
    auto* riding = engine_.CreateGameObject("RidingClub")->AddComponent<game::RidingClubManager>();
    engine::GameObject* rider = engine_.CreateGameObject("Rider");
    rider->SetActive(false);
    riding->Characters.emplace_back(rider);
    // The slots run from 0 to 30. A frame that starts on 30 wraps to 0, which makes a cycle of 31
    // frames.
    Started(30);
    sm->GameTime = 55000;
    player->transform().setPosition({150, 0, 150});  // at the baseball field, not outside the school
    Frames(1);
    EXPECT_EQ(SystemManager::FrameCnt, 0);

    // The crowd check runs on the value before the increment, the scheduler on the value after it.
    SystemManager::FrameCnt = 2;
    // Starting on 2, the scheduler already sees 3, the riding club's slot, while the crowd check
    // still sees 2 and waits. Only the next frame, starting on 3, reaches the crowd check.
    Frames(1);
    EXPECT_EQ(crowd->CheckCount, 0);
    EXPECT_TRUE(rider->activeSelf());
    SystemManager::FrameCnt = 3;
    Frames(1);
    EXPECT_EQ(crowd->CheckCount, 1);
}

TEST_F(SystemManagerTest, ThePlaceBoxesHaveStrictBoundsAndTheFirstMatchWins) {
    struct Case {
        float x, z;
        PlaceID want;
    };
    // A point exactly on an edge is outside that box and falls through to the next one that holds
    // it. At x = 20.03 this gives SchoolOut, and at x = -60.9, between the Jutaku and Yuenchi
    // samples, nothing matches and the result is None.
    const Case cases[] = {
        {20.03f, 95, PlaceID::SchoolOut},  // on SchoolIn's edge: outside it, inside the grounds
        {20.04f, 95, PlaceID::SchoolIn},
        {40, 150, PlaceID::SchoolGym},
        {150, 208, PlaceID::SchoolGround},  // in both the ground and the baseball box
        {150, 150, PlaceID::SchoolBaseBall},
        {16.53f, 50, PlaceID::None},  // on the grounds' edge and north of the houses
        {300, 100, PlaceID::Yuhodo},
        {0, -100, PlaceID::Jutaku},
        {-100, -100, PlaceID::Yuenchi},
        {-60.9f, -100, PlaceID::None},
        {1000, 1000, PlaceID::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sm->NowPlace(c.x, 5, c.z), c.want) << c.x << ", " << c.z;
        // NowPlace also stores the coordinates it was asked about, so a call changes the manager's
        // mx and mz as well as returning a place.
        EXPECT_EQ(sm->mx, c.x);
        EXPECT_EQ(sm->mz, c.z);
    }
}

TEST_F(SystemManagerTest, NextTimeSkipsToEachMarkAndStartsTheNextDayAtMidnight) {
    const float marks[] = {3600,  7200,  10800, 14400, 18000, 21600, 27000, 31200, 34800, 38400, 42000, 45000,
                           47400, 51000, 54000, 57600, 61200, 64800, 68400, 72000, 75600, 79200, 82800};
    sm->GameTime = 0;
    // Each call starts from the mark the last one set, so this also proves that a time equal to a
    // mark moves on to the following one: 3600 gives 7200, not 3600 again.
    for (float mark : marks) {
        sm->NextTime();
        EXPECT_EQ(sm->GameTime, mark);
    }
    // 83000 is past the last mark, 82800, so the skip goes to midnight and has to advance the day
    // and weekday itself, here from 6 to 0.
    sm->GameTime = 83000;
    sm->week = 6;
    sm->NextTime();
    EXPECT_EQ(sm->GameTime, 0);
    EXPECT_EQ(sm->day, 1);
    EXPECT_EQ(sm->week, 0);

    // A time of exactly 86400 is left alone: the clock does not move and the day is not counted a
    // second time.
    sm->GameTime = 86400;
    sm->NextTime();
    EXPECT_EQ(sm->GameTime, 86400);
    EXPECT_EQ(sm->day, 1);
}

TEST_F(SystemManagerTest, AProbeHitOnABodyWithoutLifeSkipsTheFrameButTheSlotMovesOn) {
    // The body is on the probed layer, one unit ahead of the player, but has no Health component,
    // which is the case that ends the frame early.
    engine::GameObject* corpse = engine_.CreateGameObject("Corpse");
    corpse->setLayer(kPlayerLayer);
    corpse->transform().setPosition({0, 0.5f, 1});
    corpse->AddComponent<engine::BoxCollider>();
    // The start frame ran on slot 0 too and met the same body. Setting the slot back to 0 repeats
    // the probe, now with a known time to compare against.
    Started(0);
    sm->GameTime = 40000;
    Frames(1);
    EXPECT_EQ(status->GiveChara.get(), corpse);
    EXPECT_EQ(sm->GameTime, 40000);  // the clock, the buttons and the rest of the frame were skipped
    EXPECT_TRUE(sm->TimeStr.empty());
    // The counter has to move even when the frame is cut short; if it stayed on 0, every later
    // frame would probe the same body and the world would stand still.
    EXPECT_EQ(SystemManager::FrameCnt, 1);

    Frames(1);  // slot 1 is no probe slot: the world runs on although the body is still in front
    EXPECT_GT(sm->GameTime, 40000);
}

TEST_F(SystemManagerTest, ALivingCharacterInFrontShowsTheTalkButtonUntilThePlayerTurnsAway) {
    engine::GameObject* talkButton = engine_.CreateGameObject("TalkButton");
    talkButton->SetActive(false);
    sm->Touch_ButtonTalk = talkButton;
    engine::GameObject* student = engine_.CreateGameObject("Student");
    student->setLayer(kPlayerLayer);
    student->setTag("Character 1");
    student->transform().setPosition({0, 0.5f, 1});
    student->AddComponent<engine::BoxCollider>();
    // With a Health component the hit counts as a living character, so the frame carries on and
    // the talk button can be shown, unlike the body in the test above.
    student->AddComponent<game::PlayerRig::Health>()->m_CurrentHealth = 100;
    // The player's own body stands on the same layer; the probes start inside it and pass through.
    player->setLayer(kPlayerLayer);
    auto* capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    Started(0);
    Frames(1);  // the sphere (the start frame's probe was the thin ray)
    EXPECT_FLOAT_EQ(sm->TalkSphereSize, 0.3f);
    EXPECT_EQ(status->GiveChara.get(), student);
    EXPECT_TRUE(talkButton->activeSelf());
    EXPECT_FLOAT_EQ(sm->TalkCnt, 0.1f);
    EXPECT_FALSE(sm->TimeStr.empty());  // the frame ran on
    // Cleared so that the thin ray on slot 5 has to find the student by itself; otherwise the
    // result of the sphere would still be there and the check would prove nothing.
    status->GiveChara = nullptr;
    SystemManager::FrameCnt = 5;
    Frames(1);  // the thin ray
    EXPECT_FLOAT_EQ(sm->TalkSphereSize, 0.05f);
    EXPECT_EQ(status->GiveChara.get(), student);

    student->transform().setPosition({0, 0.5f, 30});  // out of reach: the hold time runs out first
    SystemManager::FrameCnt = 5;
    // This 0.2 s frame is longer than the 0.1 s hold, yet the button is still up at its end. The
    // probe on slot 10 then finds the hold used up, hides the button and lets go of the character.
    Frames(1, 0.2f);
    EXPECT_TRUE(talkButton->activeSelf());
    SystemManager::FrameCnt = 10;
    Frames(1);
    EXPECT_FALSE(talkButton->activeSelf());
    EXPECT_FALSE(status->GiveChara);
}

TEST_F(SystemManagerTest, AThirdPersonCameraOnTheMainCameraRunsTheWorldAndFollowsThePlayer) {
    auto* view = camera->gameObject().AddComponent<game::PlayerRig::CameraController>();
    driver->world = nullptr;  // the manager's own Update runs the frame
    sm->GameTime = 30000;
    // Four frames of 0.1 s add 1.5 game seconds each, 6 in total, so every frame, the start frame
    // included, ran the world exactly once.
    Frames(4, 0.1f);
    EXPECT_NEAR(sm->GameTime, 30006, 1e-3);
    EXPECT_EQ(sm->m_CameraController.get(), view);
    // The test gives the camera no character; the manager finds the controller and hands it the
    // player.
    EXPECT_EQ(view->Character(), player);
}

TEST_F(SystemManagerTest, WithoutAThirdPersonCameraTheManagersOwnPerFrameWorkNeverRuns) {
    // The driver steps only the fixture's manager, so this one's clock could move only through its
    // own Update.
    auto* lone = engine_.CreateGameObject("LoneWorld")->AddComponent<SystemManager>();
    lone->GameTime = 50000;
    Frames(5);
    EXPECT_EQ(lone->GameTime, 50000);
}

TEST_F(SystemManagerTest, TheDistancePenaltyStepsOncePerFrameWithinItsRange) {
    struct Case {
        double fps;
        int start, frames, want;
    };
    // Below 10 frames per second the penalty falls by 1 a frame and stops at -20; at 11 or 30 it
    // climbs by 1 a frame and stops at 0. At 10 and 10.5 it holds still, a gap that keeps it from
    // flickering up and down around one threshold.
    const Case cases[] = {
        {9, 0, 20, -20}, {9, 0, 30, -20}, {11, -20, 5, -15}, {30, -3, 10, 0}, {10.5, -7, 10, -7}, {10, -7, 3, -7},
    };
    for (const Case& c : cases) {
        SystemManager::NowFPS = c.fps;
        SystemManager::FpsMinusDistance = c.start;
        for (int i = 0; i < c.frames; ++i) SystemManager::StepFpsMinusDistance();
        EXPECT_EQ(SystemManager::FpsMinusDistance, c.want) << c.fps << " from " << c.start;
    }
}

TEST_F(SystemManagerTest, TheFrameRateIsMeasuredEveryHalfSecondToOneDecimal) {
    auto* counter = sm->gameObject().AddComponent<game::FrameRateCounter>();
    // The engine would otherwise step the counter with its own frame times and spoil the sums
    // below.
    counter->setEnabled(false);  // stepped by hand
    auto* text = engine_.CreateGameObject("FPS")->AddComponent<engine::Text>();
    counter->m_text = text;
    for (int i = 0; i < 16; ++i) counter->Step(0.03f);  // 0.48 s: not yet
    EXPECT_DOUBLE_EQ(counter->frameRate, 0.0);
    // 17 / 0.51 is 33.33, kept as 33.3 and also published as NowFPS. The text shows only the whole
    // number, padded to three places, and the frame count starts again from 0.
    counter->Step(0.03f);  // 17 frames in 0.51 s
    EXPECT_DOUBLE_EQ(counter->frameRate, 33.3);
    EXPECT_DOUBLE_EQ(SystemManager::NowFPS, 33.3);
    EXPECT_EQ(text->text, " 33");
    EXPECT_EQ(counter->frameCount, 0);

    // Switching the display off hides the text but not the measuring, which the distance penalty
    // still needs: 8 / 0.56 is 14.29, rounded to 14.3.
    counter->ON = false;
    for (int i = 0; i < 8; ++i) counter->Step(0.07f);  // 8 frames in 0.56 s
    EXPECT_DOUBLE_EQ(counter->frameRate, 14.3);
    EXPECT_FALSE(text->enabled());
}

TEST_F(SystemManagerTest, TheSushiBarOpenAtClosingStaysOpenWhileTheGuestIsInside) {
    auto* bar = engine_.CreateGameObject("Susiya")->AddComponent<game::SusiyaManager>();
    Started();
    // The sushi bar is looked at on slot 7. Calling EventShowCheck directly does not move the
    // counter, so the same slot serves the three calls.
    SystemManager::FrameCnt = 7;
    sm->GameTime = 40000;
    sm->EventShowCheck();
    EXPECT_TRUE(bar->Open);

    // 75700 s is 21:01:40, past closing. The flag for the guest being inside holds the bar open,
    // and it closes at the first check after that flag drops.
    sm->GameTime = 75700;
    SystemManager::Visible_SusiyaNaka = true;
    sm->EventShowCheck();
    EXPECT_TRUE(bar->Open);
    SystemManager::Visible_SusiyaNaka = false;
    sm->EventShowCheck();
    EXPECT_FALSE(bar->Open);
}

TEST_F(SystemManagerTest, ALessonIsAnnouncedOnceForBothBodiesAndNotWhenItsMissionIsCleared) {
    Started();
    // A banner already up keeps the announcements queued where the test reads them.
    sm->m_CanvasEventNotice = engine::Ref<engine::GameObject>(engine_.CreateGameObject("Banner"));
    SystemManager::FrameCnt = 11;
    sm->m_CharaNum = 1;
    // 31210 s is 08:40:10, ten seconds into body 1's lesson. The second call at the same time must
    // add nothing, since the lesson is then marked as announced.
    sm->GameTime = 31210;
    sm->EventShowCheck();
    ASSERT_EQ(sm->EventNoticeTxt.size(), 1u);
    EXPECT_EQ(sm->EventNoticeTxt[0], "国語の授業\n8:40-9:30");
    sm->EventShowCheck();
    EXPECT_EQ(sm->EventNoticeTxt.size(), 1u);

    sm->m_CharaNum = 0;  // body 0 has the same lesson later: the shared flag keeps it quiet
    sm->GameTime = 38410;
    sm->EventShowCheck();
    EXPECT_EQ(sm->EventNoticeTxt.size(), 1u);

    auto* missions = engine_.CreateGameObject("Trophy")->AddComponent<game::TrophyManager>();
    // The English lesson's mission is entered as cleared, so its start at 11:40 passes in silence.
    // The marathon has no such row and is announced at 13:10, which shows that one cleared mission
    // does not silence the others.
    missions->trophys.push_back({game::Trophy::ID::Jugyou_Eigo, true, false, false});
    sm->GameTime = 42010;
    sm->EventShowCheck();
    EXPECT_EQ(sm->EventNoticeTxt.size(), 1u);
    sm->GameTime = 47410;
    sm->EventShowCheck();
    ASSERT_EQ(sm->EventNoticeTxt.size(), 2u);
    EXPECT_EQ(sm->EventNoticeTxt[1], "マラソンの授業\n13:10-14:00");
}

TEST_F(SystemManagerTest, ANewWeekdayRefillsThePoliceAndClearsTheKillCount) {
    auto* police = engine_.CreateGameObject("Police")->AddComponent<game::PoliceManager>();
    auto* info = engine_.CreateGameObject("Info")->AddComponent<game::CanvasInfoManager>();
    info->Text_Dead = engine_.CreateGameObject("Dead")->AddComponent<engine::Text>();
    info->Text_Dead->text = "12";
    Started();
    game::SaveGameManager::KillCnt = 12;
    police->PoliceCnt = 2;
    // Slot 8 compares week with weekb, the weekday last handled. While they are equal the counts
    // are left alone, so the refill happens once per change and not on each pass.
    SystemManager::FrameCnt = 8;
    sm->EventShowCheck();  // same weekday: nothing
    EXPECT_EQ(police->PoliceCnt, 2);

    // The weekday is set directly, without a midnight, because the check looks only for a
    // difference from weekb. The kill count's text has to be rewritten along with the count, or
    // the screen would keep showing 12.
    sm->week = 2;
    sm->SaisenNG = true;
    sm->EventShowCheck();
    EXPECT_EQ(sm->weekb, 2);
    EXPECT_EQ(police->PoliceCnt, police->PoliceCntMax);
    EXPECT_EQ(game::SaveGameManager::KillCnt, 0);
    EXPECT_EQ(info->Text_Dead->text, "0");
    EXPECT_FALSE(sm->SaisenNG);
}

TEST_F(SystemManagerTest, EachTimedEventIsCheckedOnItsOwnSlotOnly) {
    // Each event is made only for its own case, so no other event answers its neighbouring slots.
    struct Case {
        int slot;
        game::EventShowManager* (SystemManagerTest::*make)();
        float time;
        engine::Vec3 at;
    };
    const Case cases[] = {
        {3, &SystemManagerTest::MakeEvent<game::RidingClubManager>, 55000, {150, 0, 150}},
        {4, &SystemManagerTest::MakeEvent<game::GaAI_GotoPoints>, 56000, {0, 0, 0}},
        {5, &SystemManagerTest::MakeEvent<game::HoneoManager>, 73000, {60, 0, 95}},
        {6, &SystemManagerTest::MakeEvent<game::UFOManager>, 73000, {0, 0, 0}},
        {8, &SystemManagerTest::MakeEvent<game::SentaiManager>, 62000, {0, 0, 0}},
        {9, &SystemManagerTest::MakeEvent<game::ChapelEventManager>, 65000, {300, 6, -100}},
        {10, &SystemManagerTest::MakeEvent<game::BeachBBQManager>, 64000, {0, 0, -300}},
        {12, &SystemManagerTest::MakeEvent<game::SuiroGaikotuManager>, 40000, {290, 0, 50}},
    };
    Started();
    // No frame is stepped between setting the time and place and calling the check, so the
    // scheduler works on exactly these values and not on the player's own position.
    for (const Case& c : cases) {
        game::EventShowManager* manager = (this->*c.make)();
        sm->GameTime = c.time;
        sm->m_CharaPlace = sm->NowPlace(c.at);
        sm->Mx = c.at.x;
        sm->My = c.at.y;
        sm->Mz = c.at.z;
        engine::GameObject* chara = manager->Characters[0].get();
        // Time and place already suit the event here, so if the character stays hidden on the
        // slots before and after, the slot alone is the reason.
        for (int slot : {c.slot - 1, c.slot + 1}) {
            SystemManager::FrameCnt = slot;
            sm->EventShowCheck();
            EXPECT_FALSE(chara->activeSelf()) << manager->type().name() << " at slot " << slot;
        }
        SystemManager::FrameCnt = c.slot;
        sm->EventShowCheck();
        EXPECT_TRUE(chara->activeSelf()) << manager->type().name();
        engine_.Destroy(&manager->gameObject());
        // The destroyed manager gets a frame to go away before the next case, whose neighbouring
        // slots it could otherwise answer.
        Frames(1);
    }
}

TEST_F(SystemManagerTest, TheSwanBoatsComeOutOnlyWhileThePlayerIsAtThePond) {
    auto* swans = engine_.CreateGameObject("Swans")->AddComponent<game::SwanManager>();
    engine::GameObject* boat = engine_.CreateGameObject("Swan");
    boat->SetActive(false);
    swans->Swans.emplace_back(boat);
    Started();
    // Both calls run on slot 2 and differ only in height: at 8 the boats come out, at 7.5 the same
    // check puts them away again.
    SystemManager::FrameCnt = 2;
    sm->Mx = -150;
    sm->My = 8;
    sm->Mz = -100;
    sm->EventShowCheck();
    EXPECT_TRUE(boat->activeSelf());
    sm->My = 7.5f;  // below the pond's level: strict
    sm->EventShowCheck();
    EXPECT_FALSE(boat->activeSelf());
}

TEST_F(SystemManagerTest, TheSchedulerRestsWhileTimeIsSlowed) {
    auto* police = engine_.CreateGameObject("Police")->AddComponent<game::PoliceManager>();
    Started();
    police->PoliceCnt = 2;
    sm->week = 3;
    SystemManager::FrameCnt = 8;
    // Half speed is enough to stop the scheduler; it need not be a full pause. At normal speed
    // this slot and the changed weekday would refill the police.
    engine::Time::setTimeScale(0.5f);
    sm->EventShowCheck();
    EXPECT_EQ(police->PoliceCnt, 2);
}

TEST_F(SystemManagerTest, TheViewDistanceNarrowsInsideTheLowerSchoolFloorsAndWidensOutside) {
    Started();
    player->transform().setPosition({60, 3, 95});  // in the school building, ground floor
    // Ten frames take the distance from 140 to 120, a step of 2. The floor of 70 is reached after
    // 35 frames, so the last 15 of the next 40 test that it holds there.
    Frames(10);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 120);
    Frames(40);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 70);  // and it stays there, without swinging back to 72
    Frames(1);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 70);

    player->transform().setPosition({60, 3, 50});  // out on the grounds
    Frames(100);
    EXPECT_FLOAT_EQ(camera->farClipPlane, SystemManager::DisplayDistance);
}

TEST_F(SystemManagerTest, TheTimePlusButtonAddsAMinuteAndAsksEveryoneToRethink) {
    Started(4);
    sm->GameTime = 40000;
    engine::TouchInput::SetButtonDown("TimePlus");
    Frames(1);
    engine::TouchInput::SetButtonUp("TimePlus");
    Frames(1);
    // The clock gives 0.25 for each of the two frames, and the remaining 59 come from the press.
    EXPECT_NEAR(sm->GameTime, 40059.5f, 0.01f);  // two frames of clock plus the minute
    // The counter stands at 0 and the notice has lost only one frame's 1/60 s, so the press took
    // effect in the second frame, after the release. With the slot at 0, the next frame builds the
    // clock line with the new time.
    EXPECT_EQ(SystemManager::FrameCnt, 0);
    EXPECT_TRUE(sm->AItimeUpdate[0]);
    EXPECT_TRUE(sm->AItimeUpdate[149]);
    EXPECT_NEAR(sm->mesProcessTime, 3 - 1.0f / 60.0f, 1e-4);  // counted down in the same frame
}

TEST_F(SystemManagerTest, AnAnsweredChoiceClosesThePanelAndGivesTimeBack) {
    engine::GameObject* panel = engine_.CreateGameObject("Command");
    sm->m_CanvasCommand = panel;
    Started();
    panel->SetActive(true);
    sm->isWaitingSentaku = true;
    // -1 means that no answer has been given, so the panel has to stay up; an answer such as 2
    // ends the wait.
    sm->ChoiceSentakusi = -1;
    Frames(1);
    EXPECT_TRUE(panel->activeSelf());
    sm->ChoiceSentakusi = 2;
    // The frame that takes the answer runs with time stopped, so this step must work while paused;
    // otherwise the game could not get out of the choice.
    engine::Time::setTimeScale(0);
    Frames(1);
    EXPECT_FALSE(sm->isWaitingSentaku);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(SystemManagerTest, AWorldEnteredAgainReadsTheNameTableOnceAndKeepsTheViewSetting) {
    Started();
    // The name table is static and survives the manager. A second start that read it again would
    // append the same rows, which the unchanged size rules out.
    const size_t rows = game::TSVReader::tsvDatas.size();
    ASSERT_GT(rows, 0u);
    // These statics are given values unlike their defaults to tell two kinds apart: the view
    // distance is a setting and is kept, while the swim and sushi bar flags describe the old visit
    // and are cleared.
    SystemManager::DisplayDistance = 200;
    SystemManager::SwimModeNow = true;
    SystemManager::Visible_SusiyaNaka = true;
    engine_.Destroy(&sm->gameObject());
    Frames(1);

    auto* again = engine_.CreateGameObject("SystemManager")->AddComponent<SystemManager>();
    again->m_Character = player;
    Frames(1);
    EXPECT_EQ(game::TSVReader::tsvDatas.size(), rows);
    EXPECT_EQ(SystemManager::DisplayDistance, 200);
    EXPECT_FALSE(SystemManager::SwimModeNow);
    EXPECT_FALSE(SystemManager::Visible_SusiyaNaka);
    EXPECT_EQ(SystemManager::Instance(), again);
}

TEST_F(SystemManagerTest, TheShrineOfferingPromptsThenPaysAHundredAndTurnsTheBody) {
    auto* label = engine_.CreateGameObject("AbilityIndicatorShare")->AddComponent<engine::Text>();
    label->gameObject().SetActive(false);
    sm->AbilityIndicatorShare = label;
    Started();
    sm->Action_SaisenON = true;
    // The flag alone raises the prompt; the money is taken only in the next frame, when the action
    // button is down.
    Frames(1);
    EXPECT_TRUE(label->gameObject().activeSelf());
    // rfind with position 0 can match only at the start, so this checks the prompt's opening words
    // and leaves the rest of the text free.
    EXPECT_EQ(label->text.rfind("互动按钮:", 0), 0u);

    engine::TouchInput::SetButtonDown("Action");
    Frames(1);
    engine::TouchInput::SetButtonUp("Action");
    EXPECT_EQ(status->Money, 400);
    EXPECT_FALSE(sm->Action_SaisenON);
    EXPECT_FALSE(label->gameObject().activeSelf());
    // The angles are read back as 0 to 360, so a yaw of -90 appears as 270.
    EXPECT_NEAR(engine::math::EulerAngles(player->transform().rotation()).y, 270, 0.01f);  // yaw -90
}

TEST_F(SystemManagerTest, TheMessageBoxShowsForItsTimeAndTheProcessingNoticeGoesAfterThreeSeconds) {
    engine::GameObject* box = engine_.CreateGameObject("Message");
    box->SetActive(false);
    sm->m_Message = box;
    auto* info = engine_.CreateGameObject("Info")->AddComponent<game::CanvasInfoManager>();
    info->MessageProcessing = engine_.CreateGameObject("Processing");
    Started();
    sm->mesTime = 0.5f;
    sm->AItime_UpdateFlagON();
    Frames(1, 0.1f);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_TRUE(info->MessageProcessing->activeSelf());
    // 0.6 s have now passed: the box's 0.5 s are over, while the notice still has 2.4 s. The 25
    // frames that follow bring it to 3.1 s, just past its three seconds.
    Frames(5, 0.1f);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_TRUE(info->MessageProcessing->activeSelf());
    Frames(25, 0.1f);
    EXPECT_FALSE(info->MessageProcessing->activeSelf());
}

TEST_F(SystemManagerTest, TheSkinnedMeshListIsReplacedByEveryMeshOfTheBodyHoweverMany) {
    for (int i = 0; i < 22; ++i) {
        engine::GameObject* part = engine_.CreateGameObject("Part" + std::to_string(i));
        part->transform().SetParent(&player->transform(), false);
        part->AddComponent<engine::SkinnedMeshRenderer>();
        if (i == 5) part->SetActive(false);  // hidden parts count too
    }
    // The list is filled by this call alone, as no frame has run yet. All 22 meshes are expected,
    // the hidden part's included, so the search must cover inactive children and set no upper
    // limit.
    sm->GetSkinnedMeshRenderer();
    EXPECT_EQ(sm->m_SkinnedMeshRenderers.size(), 22u);
    // The size alone would also be right for a list padded with empty references, so each entry is
    // checked too.
    for (const auto& mesh : sm->m_SkinnedMeshRenderers) EXPECT_TRUE(mesh);
}

}  // namespace
