// The advertising bridge: host calls by name, the host's messages, reward videos granted once, the
// banner cycle and the native-ad block on scaled time.
#include <gtest/gtest.h>

#include <algorithm>

#include "ServiceFixture.h"
#include "engine/core/Time.h"
#include "engine/host/HostBridge.h"
#include "engine/host/HostSettings.h"
#include "engine/host/HostSystem.h"
#include "engine/host/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/ui/AdManager.h"
#include "game/ui/AdsManager.h"
#include "game/ui/MovieRewardADManager.h"
#include "game/ui/URLManager.h"

namespace {

using engine::HostBridge;
using engine::HostSettings;
using game::AdManager;

// Counts how often the host was called by this name. It is a running total, so tests that look at
// a later stretch save the count first and compare against it.
long CallsOf(const char* method) {
    const auto& calls = HostBridge::Calls();
    return std::count(calls.begin(), calls.end(), method);
}

class AdManagerTest : public service_test::ServiceFixture {
protected:
    // Host settings are shared between tests, so they are cleared here and again in the
    // destructor. Otherwise an outcome such as "failure" would reach the next test. The frame lets
    // the new bridge start.
    AdManagerTest() {
        HostSettings::Clear();
        ads = engine_.CreateGameObject("AdManager")->AddComponent<AdManager>();
        Frames(1);
    }
    ~AdManagerTest() override {
        HostSettings::Clear();
        engine::Time::setTimeScale(1);
    }

    AdManager* ads = nullptr;
};

TEST_F(AdManagerTest, AHostThatReportsThePlayedVideoGrantsTheRewardOnce) {
    int granted = 0;
    ads->PlayRewardVideo([&] { ++granted; });
    EXPECT_EQ(CallsOf("PlayRewardVideo"), 1);
    EXPECT_EQ(granted, 0) << "the host answers between frames";
    Frames(1);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(ads->hasRewardWaiting());

    // The request is used up once granted, so a late or doubled report finds nothing to run.
    HostBridge::SendMessage("AdManager", "OnRewardVideoPlayed");
    Frames(1);
    EXPECT_EQ(granted, 1) << "a repeated message without a new request grants nothing";
}

TEST_F(AdManagerTest, TwoRequestsBeforeTheHostAnswersRunOnlyTheSecond) {
    std::vector<int> granted;
    // There is one place for a waiting request, and the second call replaces the first. Two frames
    // leave time for an answer to each call, and still only 2 is recorded.
    ads->PlayRewardVideo([&] { granted.push_back(1); });
    ads->PlayRewardVideo([&] { granted.push_back(2); });
    Frames(2);
    EXPECT_EQ(granted, (std::vector<int>{2}));
}

TEST_F(AdManagerTest, AVideoTheHostNeverReportsGrantsNothingAndKeepsTheRequest) {
    for (const char* outcome : {"none", "failure"}) {
        // The outcome has to be set before the request, since the host decides how to answer from
        // it. In both cases the reward stays waiting.
        HostSettings::Set("rewardvideo", outcome);
        int granted = 0;
        ads->PlayRewardVideo([&] { ++granted; });
        Frames(3);
        EXPECT_EQ(granted, 0) << outcome;
        EXPECT_TRUE(ads->hasRewardWaiting()) << outcome;
    }
}

TEST_F(AdManagerTest, ARewardMayAskForTheNextVideo) {
    int second = 0;
    // The inner request is made while the outer reward is still running. The bridge has to let go
    // of the old request before it calls the reward; clearing it afterwards would throw away the
    // new one.
    ads->PlayRewardVideo([&] { ads->PlayRewardVideo([&] { ++second; }); });
    Frames(1);
    EXPECT_TRUE(ads->hasRewardWaiting());
    // The inner video is answered one frame later, like any other request.
    Frames(1);
    EXPECT_EQ(second, 1);
}

TEST_F(AdManagerTest, TheChannelTextIsParsedDefensively) {
    struct Case {
        const char* text;
        int channel;
    };
    // Only a plain whole number that fits an int counts. A trailing letter, a leading space, an
    // empty text and a value too large for an int all give -1.
    for (Case c : {Case{"3", 3}, Case{"0", 0}, Case{"4", 4}, Case{"", -1}, Case{"abc", -1}, Case{"4x", -1},
                   Case{" 4", -1}, Case{"99999999999999", -1}}) {
        EXPECT_EQ(AdManager::ParseChannel(c.text), c.channel) << '"' << c.text << '"';
    }
    // Sent as a message the way the host does it, this text is no number, so the channel stays
    // unset and one warning quotes what came.
    HostBridge::SendMessage("AdManager", "GetChannel", "Mi");
    Frames(1);
    EXPECT_EQ(ads->CurrentChannel, AdManager::kNoChannel);
    EXPECT_EQ(LogLinesContaining(engine::LogLevel::Warning, "\"Mi\""), 1u);
}

TEST_F(AdManagerTest, TheChannelStartsTheBannerCycleThreeSecondsLater) {
    HostBridge::SendMessage("AdManager", "GetChannel", "3");
    Frames(1);
    EXPECT_EQ(ads->CurrentChannel, AdManager::ChannelType_Mi);
    // At 60 frames a second, 170 frames end just short of three seconds and the next 20 go past
    // it, so the first banner falls between the two checks.
    Frames(170);
    EXPECT_EQ(CallsOf("PlayBanner"), 0);
    Frames(20);
    EXPECT_EQ(CallsOf("PlayBanner"), 1);
    EXPECT_TRUE(ads->switchBannerStart);
    EXPECT_FLOAT_EQ(ads->switchBannerTime, 31) << "channel 3 refreshes every 31 s";
    // Five frames more than one 31 s interval, which is room for exactly one more banner.
    Frames(31 * 60 + 5);
    EXPECT_EQ(CallsOf("PlayBanner"), 2);
}

TEST_F(AdManagerTest, OnChannelFourTheFifthBannerCloseEndsBannerRequests) {
    ads->GetChannel("4");
    // 200 frames pass the three-second start, so the first banner is already part of the count
    // saved below.
    Frames(200);
    const long before = CallsOf("PlayBanner");
    // A banner being played stops the cycle, and its close starts a wait of 60 s. After closes 1
    // to 4 the wait ends in a new request, which makes before + 4. The fifth close still counts
    // and sets the time, but no request follows it.
    for (int close = 1; close <= 5; ++close) {
        ads->OnBannerPlayed();
        EXPECT_FALSE(ads->switchBannerStart);
        ads->OnBannerClosed();
        EXPECT_EQ(ads->bannerCloseTimes, close);
        EXPECT_FLOAT_EQ(ads->switchBannerTime, 60);
        Frames(60 * 60 + 5);
    }
    EXPECT_EQ(CallsOf("PlayBanner"), before + 4) << "a banner comes back after each of the first four closes";
    // Two more full intervals show that the requests have ended and are not just late.
    Frames(120 * 60);
    EXPECT_EQ(CallsOf("PlayBanner"), before + 4);
}

TEST_F(AdManagerTest, NativeAdsAtMostOncePerTwentySecondsOfRunningGameTime) {
    ads->PlayNative();
    ads->PlayNative();
    EXPECT_EQ(CallsOf("PlayNative"), 1);
    engine::Time::setTimeScale(0);
    // 30 s are longer than the 20 s block, so a block measured in real time would be over by now.
    Frames(30 * 60);
    ads->PlayNative();
    EXPECT_EQ(CallsOf("PlayNative"), 1) << "a paused game does not run the block down";
    engine::Time::setTimeScale(1);
    // 20 s of running time and two frames, just enough for the block to end.
    Frames(20 * 60 + 2);
    EXPECT_FALSE(ads->nativeBlock);
    ads->PlayNative();
    EXPECT_EQ(CallsOf("PlayNative"), 2);
}

TEST_F(AdManagerTest, ThePausedGameHoldsTheBannerInterval) {
    ads->GetChannel("1");
    Frames(200);
    const long before = CallsOf("PlayBanner");
    engine::Time::setTimeScale(0);
    Frames(30 * 60);
    EXPECT_EQ(CallsOf("PlayBanner"), before);
    engine::Time::setTimeScale(1);
    // 16 running seconds bring exactly one more banner, so the 30 paused seconds would have
    // brought at least one if they had counted.
    Frames(16 * 60);
    EXPECT_EQ(CallsOf("PlayBanner"), before + 1);
}

TEST_F(AdManagerTest, TheHostSwitchesAnswerFalseUnlessSet) {
    ads->AdSwitch();
    ads->FireBtnSwitch();
    EXPECT_FALSE(ads->adSwitch);
    EXPECT_FALSE(ads->firebtnSwitch);
    HostSettings::Set("AdSwitch", "true");
    HostSettings::Set("FireBtnSwitch", "true");
    // The answers are kept in fields when the methods are called, so both have to be called again
    // after the settings change.
    ads->AdSwitch();
    ads->FireBtnSwitch();
    EXPECT_TRUE(ads->adSwitch);
    EXPECT_TRUE(ads->firebtnSwitch);
}

TEST_F(AdManagerTest, EscapeOrBackspaceAsksTheHostToQuit) {
    // The key is down for one frame and released in the next. A single Quit shows that the release
    // does not ask again.
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(1);
    engine::Input::ReleaseKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(CallsOf("Quit"), 1);
}

TEST_F(AdManagerTest, TheBridgeOutlivesSceneLoadsAndASecondOneIsReported) {
    EXPECT_EQ(ads->gameObject().scene(), &engine_.scenes().persistent());
    // The error is expected as soon as the second component is added, without a frame, and the
    // first one stays the instance.
    engine_.CreateGameObject("AdManager")->AddComponent<AdManager>();
    EXPECT_EQ(AdManager::Instance(), ads);
    EXPECT_EQ(LogLinesContaining(engine::LogLevel::Error, "AdManager is duplicated"), 1u);
}

// Has no AdManager in its world, because these tests create the ad components they need
// themselves.
class AdNetworkTest : public service_test::ServiceFixture {
protected:
    AdNetworkTest() { HostSettings::Clear(); }
    ~AdNetworkTest() override {
        HostSettings::Clear();
        engine::Time::setTimeScale(1);
    }
};

TEST_F(AdNetworkTest, AVideoPausesTheGameAndItsSoundUntilItCloses) {
    auto* sound = engine_.CreateGameObject("SoundManager")->AddComponent<game::SoundManager>();
    auto* ads = engine_.CreateGameObject("Ads")->AddComponent<game::AdsManager>();
    ads->resultText = engine::Ref<engine::Text>(engine_.CreateGameObject("Result")->AddComponent<engine::Text>());
    // Set to portrait so that the return to landscape after the video is visible.
    engine::Screen::setOrientation(engine::ScreenOrientation::Portrait);
    Frames(1);
    EXPECT_TRUE(ads->initialized);

    // The argument is the time scale to go back to after the video, not one to use during it.
    // State 2 stops time and mutes the sound; state 5 sets 0.5 and unmutes.
    ads->PlayMovieReward(0.5f);
    ads->MovieRewardCallback(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(sound->volume.mute);
    ads->MovieRewardCallback(5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(sound->volume.mute);
    // Only the last state's line is left here, while the movie manager's text below keeps the
    // lines of all states.
    EXPECT_EQ(ads->resultText->text, "リワード動画：動画を閉じた\n");
    // The orientation is checked only after 150 frames, since it does not have to change at the
    // moment the video closes.
    Frames(150);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
}

TEST_F(AdNetworkTest, WithoutATimeScaleAVideoLeavesTimeAlone) {
    auto* ads = engine_.CreateGameObject("Ads")->AddComponent<game::AdsManager>();
    Frames(1);
    // With this value there is no scale to go back to, so time must still run at 1 after the
    // video.
    ads->PlayMovieReward(game::AdsManager::kNoTimeScale);
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(CallsOf("PlayRewardVideo"), 0) << "the ad network's service is not the host's reward call";
}

TEST_F(AdNetworkTest, TheMovieManagerPlaysOnceAVideoIsPreparedAndWritesEveryState) {
    auto* movie = engine_.CreateGameObject("Movie")->AddComponent<game::MovieRewardADManager>();
    movie->resultText = engine::Ref<engine::Text>(engine_.CreateGameObject("Result")->AddComponent<engine::Text>());
    Frames(1);
    movie->PlayMovieReward();
    // Three frames are enough for the start, completion and close states, and their lines are
    // added in that order.
    Frames(3);
    EXPECT_EQ(movie->resultText->text, "リワード動画：再生開始\nリワード動画：再生完了\nリワード動画：動画を閉じた\n");
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
    // 9 has no line of its own and ends up in the text for other states.
    movie->MovieRewardCallback(9);
    EXPECT_NE(movie->resultText->text.find("その他"), std::string::npos);
}

TEST_F(AdNetworkTest, TheLinkManagerOpensAddressesAndASecondCopyRemovesItsObject) {
    engine::GameObject* first = engine_.CreateGameObject("URLManager");
    first->AddComponent<game::URLManager>();
    engine::GameObject* second = engine_.CreateGameObject("URLManager(Clone)");
    second->AddComponent<game::URLManager>();
    // The second copy takes its whole object with it, so a search by name finds nothing after the
    // frame.
    Frames(1);
    EXPECT_EQ(engine_.Find("URLManager(Clone)"), nullptr);
    ASSERT_NE(game::URLManager::Instance(), nullptr);
    game::URLManager::Instance()->OpenURL("https://example.org/page");
    const auto& opened = engine_.system<engine::HostSystem>()->openedUrls();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.org/page");
}

}  // namespace
