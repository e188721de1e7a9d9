// The title screen's starts as a player makes them: buttons pressed through the interface.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "engine/host/HostSettings.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTap.h"
#include "game/core/DestroyManager.h"
#include "game/core/FadeManager.h"
#include "game/core/LoadGameManager.h"
#include "game/core/SettingManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/ui/AdManager.h"
#include "game/ui/CanvasPlayVideoAd.h"

namespace {

// Boots a fresh engine into the title scene for each test, presses buttons by path and judges the
// outcome by which scenes load, what is visible and what lands in the save store. StartTitle
// builds the engine and records the name of each loaded scene in loads_, which LoadsOf later
// counts; Tap and Shown then work on the running scene, and Seconds advances it. The save store,
// the host settings and SystemManager's static flag are reached without the engine, so the fixture
// resets them around each test. Values that the title should see at its start are written before
// StartTitle.
class TitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::CloseMain();
        engine::HostSettings::Clear();
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        engine::SaveStore::CloseMain();
        engine::HostSettings::Clear();
        // A static outlives the engine, so a true left by one test would reach the next.
        game::SystemManager::requaireNative = false;
    }

    // Starts the game from its first scene and waits for the title's first frame.
    void StartTitle() {
        // The ASSERT lines here and in Tap only leave the helper itself; the calling test runs on
        // after a failure.
        engine_ = std::make_unique<engine::Engine>();
        // Hooked up before the first load so the title's own arrival is counted too, which is why
        // a return to it later gives a count of 2.
        engine_->scenes().sceneLoaded.push_back([this](engine::Scene& s) { loads_.push_back(s.name()); });
        ASSERT_NE(engine_->scenes().LoadNow("Splash"), nullptr);
        // Stops at the frame in which Title becomes active and gives up after 30 frames, half a
        // second at 60 frames a second.
        for (int i = 0; i < 30 && Active() != "Title"; ++i) engine_->StepFrames(1);
        ASSERT_EQ(Active(), "Title");
        engine_->StepFrames(1);
    }
    std::string Active() { return engine_->scenes().active().name(); }
    // TapPath answers with an error text, so an empty string means that the press went through and
    // a failure prints its reason.
    void Tap(const std::string& path) { ASSERT_EQ(engine::UiTap::TapPath(path, std::nullopt), ""); }
    // A missing object counts as not shown, so a false result does not tell absent from hidden.
    bool Shown(const std::string& path) {
        engine::GameObject* go = engine_->FindPath(path);
        return go && go->activeInHierarchy();
    }
    // Rounds to the nearest whole frame at 60 a second: 1.2 gives 72.5, cut to 72 frames. Without
    // the added half, a product just under a whole number would lose a frame.
    void Seconds(float s) { engine_->StepFrames(static_cast<int>(s * 60 + 0.5f)); }
    int LoadsOf(const std::string& name) const {
        int n = 0;
        // The comparison adds 1 for each exact match, so repeated loads of one scene add up and
        // "Launch" does not count "LoadGameLaunch".
        for (const auto& l : loads_) n += l == name;
        return n;
    }
    static void StoreStarted() { engine::SaveStore::Main().Save("Started", true); }

    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> loads_;
};

TEST_F(TitleTest, VeryFirstStartAsksForTheControlsThenMarksAndStoresTheFirstStart) {
    StartTitle();
    Tap("Canvas/StartButton");
    EXPECT_TRUE(Shown("CanvasJoystick"));
    // A full second passes with the choice still open, so a start that failed to wait would have
    // begun its fade.
    Seconds(1);
    EXPECT_EQ(Active(), "Title") << "the start waits for the choice";
    game::SettingManager* settings = game::SettingManager::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->Started);

    Tap("CanvasJoystick/JoystickButton");
    EXPECT_FALSE(Shown("CanvasJoystick"));
    EXPECT_TRUE(settings->Started);
    EXPECT_TRUE(settings->JoystickSetFlag);
    EXPECT_TRUE(settings->JoystickON);
    // Starts false so that a Load answering Ok without filling in the value still fails the check
    // below.
    bool stored = false;
    EXPECT_EQ(engine::SaveStore::Main().Load("Started", stored), engine::StoreStatus::Ok);
    EXPECT_TRUE(stored);
    // 72 frames outlast the fade of about a second that comes before the scene change.
    Seconds(1.2f);
    EXPECT_EQ(LoadsOf("LoadGameLaunch"), 1);
    ASSERT_NE(game::LoadGameManager::Instance(), nullptr);
    EXPECT_FALSE(game::LoadGameManager::Instance()->LoadFlag);
}

TEST_F(TitleTest, SlideChoiceTurnsTheJoystickOff) {
    StartTitle();
    Tap("Canvas/StartButton");
    Tap("CanvasJoystick/SlideButton");
    EXPECT_FALSE(game::SettingManager::Instance()->JoystickON);
    EXPECT_TRUE(game::SettingManager::Instance()->Started);
}

TEST_F(TitleTest, LaterStartGoesToTheVideoWindowOrStraightOnByTheHostsAdSwitch) {
    // Both passes share one fixture, so the store, the switch and loads_ are set anew before each
    // title start; an uncleared loads_ would make the second pass count 2.
    for (bool adSwitch : {false, true}) {
        SCOPED_TRACE(adSwitch ? "ad switch on" : "ad switch off");
        engine::SaveStore::CloseMain();
        engine::HostSettings::Set("AdSwitch", adSwitch ? "true" : "false");
        StoreStarted();
        loads_.clear();
        StartTitle();
        Tap("Canvas/StartButton");
        EXPECT_FALSE(Shown("CanvasJoystick"));
        EXPECT_EQ(Shown("CanvasPlayVideoAd"), adSwitch);
        // With the switch on, the window's own start button goes on without playing a video, so
        // both passes end in the same single load.
        if (adSwitch) Tap("CanvasPlayVideoAd/StartButton");
        Seconds(1.2f);
        EXPECT_EQ(LoadsOf("LoadGameLaunch"), 1);
        // Ends this engine before the next pass. StartTitle's assignment alone would build the new
        // engine while the old one was still alive.
        engine_.reset();
    }
}

TEST_F(TitleTest, StartAfterARewardVideoWaitsForTheVideoToBePlayed) {
    engine::HostSettings::Set("AdSwitch", "true");
    // With this setting no played message arrives by itself during the wait, so the test can
    // deliver it by hand through OnRewardVideoPlayed.
    engine::HostSettings::Set("rewardvideo", "none");
    StoreStarted();
    StartTitle();
    Tap("Canvas/StartButton");
    Tap("CanvasPlayVideoAd/PlayAdsButton");
    game::AdManager* ads = game::AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->hasRewardWaiting());
    // As long as a normal start needs, fade included, so a count of 0 afterwards shows that the
    // start is really held back.
    Seconds(1.2f);
    EXPECT_EQ(LoadsOf("LoadGameLaunch"), 0) << "nothing starts before the video was played";
    ads->OnRewardVideoPlayed();
    Seconds(1.2f);
    EXPECT_EQ(LoadsOf("LoadGameLaunch"), 1);
}

TEST_F(TitleTest, HostsPlayedMessageRunsTheStartOnce) {
    engine::HostSettings::Set("AdSwitch", "true");
    StoreStarted();
    StartTitle();
    Tap("Canvas/StartButton");
    Tap("CanvasPlayVideoAd/PlayAdsButton");
    // No call to OnRewardVideoPlayed here: the message comes from the host, and 90 frames cover
    // both its arrival and the fade.
    Seconds(1.5f);
    EXPECT_EQ(LoadsOf("LoadGameLaunch"), 1);
    EXPECT_FALSE(game::AdManager::Instance()->hasRewardWaiting());
}

TEST_F(TitleTest, LoadButtonIsHiddenUnlessAStoredSlotIsSaved) {
    struct Case {
        const char* name;
        std::function<void(engine::SaveStore&)> store;
        bool shown;
    };
    // The button needs a list of two entries with at least one true. A single true entry keeps it
    // hidden although slot 0 would be set, and so does a number stored under the same key.
    const std::vector<Case> cases = {
        {"no key", [](engine::SaveStore&) {}, false},
        {"both false",
         [](engine::SaveStore& s) {
             s.Save("Saved", std::vector<bool>{false, false});
         },
         false},
        {"slot 0",
         [](engine::SaveStore& s) {
             s.Save("Saved", std::vector<bool>{true, false});
         },
         true},
        {"slot 1",
         [](engine::SaveStore& s) {
             s.Save("Saved", std::vector<bool>{false, true});
         },
         true},
        {"one entry only", [](engine::SaveStore& s) { s.Save("Saved", std::vector<bool>{true}); }, false},
        {"wrong type", [](engine::SaveStore& s) { s.Save("Saved", 7); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SaveStore::CloseMain();
        // Saved before the title starts, so the button's first state already reflects the stored
        // value.
        c.store(engine::SaveStore::Main());
        StartTitle();
        EXPECT_EQ(Shown("Canvas/LoadButton"), c.shown);
        engine_.reset();
    }
}

TEST_F(TitleTest, LoadButtonAsksForSlotZeroAndFadesForASecond) {
    engine::SaveStore::Main().Save("Saved", std::vector<bool>{true, false});
    StartTitle();
    Tap("Canvas/LoadButton");
    game::LoadGameManager* request = game::LoadGameManager::Instance();
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->LoadFlag);
    EXPECT_EQ(request->LoadSlot, 0);
    // Brackets the fade: after 54 frames nothing has loaded, and after 18 more, 72 in all, the
    // load has happened.
    Seconds(0.9f);
    EXPECT_EQ(LoadsOf("LoadGameLaunch"), 0);
    Seconds(0.3f);
    EXPECT_EQ(LoadsOf("LoadGameLaunch"), 1);
}

TEST_F(TitleTest, AvatarButtonPressedTwiceDuringItsFadeStartsOneTransition) {
    StartTitle();
    Tap("Canvas/AvatarButton");
    // Twelve frames in, the first press is still fading, so the second one lands in the middle of
    // the transition.
    Seconds(0.2f);
    Tap("Canvas/AvatarButton");
    Seconds(1.5f);
    // The active scene would be the same after a double load; only the count tells one transition
    // from two.
    EXPECT_EQ(LoadsOf("CharaMake"), 1);
    EXPECT_EQ(Active(), "CharaMake");
}

TEST_F(TitleTest, MakerStartStoresTheAvatarsAndGoesToTheLoadingScene) {
    StoreStarted();
    StartTitle();
    Tap("Canvas/AvatarButton");
    Seconds(1.2f);
    ASSERT_EQ(Active(), "CharaMake");
    // The same path as the title's start button, but it now finds the button of the CharaMake
    // scene.
    Tap("Canvas/StartButton");
    EXPECT_TRUE(game::LoadGameManager::Instance()->LoadFlag);
    EXPECT_TRUE(engine::SaveStore::Main().Exists("_Chara0_Slot0ClothNum"));
    EXPECT_TRUE(engine::SaveStore::Main().Exists("_Chara1_Slot0ClothNum"));
    Seconds(1.2f);
    EXPECT_EQ(LoadsOf("Launch"), 1);
    EXPECT_EQ(LoadsOf("LoadGameLaunch"), 0);
}

TEST_F(TitleTest, SettingsPanelShowsTheVolumesAndStoresThemWhenClosed) {
    StartTitle();
    game::SoundManager* sound = game::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // Set before the panel opens, so the slider has to take its value from the sound manager
    // rather than from a default.
    sound->volume.bgm = 0.25f;
    Tap("Canvas/SettingButton");
    EXPECT_TRUE(Shown("CanvasSystem"));
    EXPECT_FLOAT_EQ(engine_->FindPath("CanvasSystem/BGMSlider")->GetComponent<engine::Slider>()->value(), 0.25f);
    Tap("CanvasSystem/CloseButton");
    EXPECT_FALSE(Shown("CanvasSystem"));
    EXPECT_TRUE(engine::SaveStore::Main().Exists("VolumeBGM"));
}

TEST_F(TitleTest, ReturnToTheTitleDestroysTheHandedOverObjectsAndClearsTheRequests) {
    StartTitle();
    engine::GameObject* body = engine_->CreateGameObject("Body");
    // Kept across scene loads, the object would survive the return by itself; only its
    // registration with DestroyManager accounts for its absence afterwards.
    engine_->DontDestroyOnLoad(*body);
    game::DestroyManager::Instance()->AddDestroyObj(body);
    game::LoadGameManager::Instance()->LoadFlag = true;
    game::SystemManager::requaireNative = true;
    game::FadeManager::Instance()->LoadScene("Title", 0.1f);
    Seconds(0.5f);
    EXPECT_EQ(LoadsOf("Title"), 2);
    // Looked up by path because the body pointer no longer refers to a live object once the return
    // has destroyed it.
    EXPECT_EQ(engine_->FindPath("Body"), nullptr);
    EXPECT_FALSE(game::SystemManager::requaireNative);
    EXPECT_FALSE(game::LoadGameManager::Instance()->LoadFlag);
    EXPECT_EQ(engine_->FindPath("Canvas/VerText")->GetComponent<engine::Text>()->text,
              "版本" + engine::Application::version());
}

}  // namespace
