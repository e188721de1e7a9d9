// The advertising bridge: host calls by name, the host's messages, reward videos granted once, the
// banner cycle and the native-ad block on scaled time.
#include <gtest/gtest.h>

#include <algorithm>

#include "ServiceFixture.h"
#include "engine/core/Time.h"
#include "engine/host/HostBridge.h"
#include "engine/host/HostSettings.h"
#include "engine/input/Input.h"
#include "game/ui/AdManager.h"

namespace {

using engine::HostBridge;
using engine::HostSettings;
using game::AdManager;

class AdManagerTest : public service_test::ServiceFixture {
protected:
    AdManagerTest() {
        HostSettings::Clear();
        ads = engine_.CreateGameObject("AdManager")->AddComponent<AdManager>();
        Frames(1);
    }
    ~AdManagerTest() override {
        HostSettings::Clear();
        engine::Time::setTimeScale(1);
    }

    static long CallsOf(const char* method) {
        const auto& calls = HostBridge::Calls();
        return std::count(calls.begin(), calls.end(), method);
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

    HostBridge::SendMessage("AdManager", "OnRewardVideoPlayed");
    Frames(1);
    EXPECT_EQ(granted, 1) << "a repeated message without a new request grants nothing";
}

TEST_F(AdManagerTest, TwoRequestsBeforeTheHostAnswersRunOnlyTheSecond) {
    std::vector<int> granted;
    ads->PlayRewardVideo([&] { granted.push_back(1); });
    ads->PlayRewardVideo([&] { granted.push_back(2); });
    Frames(2);
    EXPECT_EQ(granted, (std::vector<int>{2}));
}

TEST_F(AdManagerTest, AVideoTheHostNeverReportsGrantsNothingAndKeepsTheRequest) {
    for (const char* outcome : {"none", "failure"}) {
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
    ads->PlayRewardVideo([&] { ads->PlayRewardVideo([&] { ++second; }); });
    Frames(1);
    EXPECT_TRUE(ads->hasRewardWaiting());
    Frames(1);
    EXPECT_EQ(second, 1);
}

TEST_F(AdManagerTest, TheChannelTextIsParsedDefensively) {
    struct Case {
        const char* text;
        int channel;
    };
    for (Case c : {Case{"3", 3}, Case{"0", 0}, Case{"4", 4}, Case{"", -1}, Case{"abc", -1}, Case{"4x", -1},
                   Case{" 4", -1}, Case{"99999999999999", -1}}) {
        EXPECT_EQ(AdManager::ParseChannel(c.text), c.channel) << '"' << c.text << '"';
    }
    HostBridge::SendMessage("AdManager", "GetChannel", "Mi");
    Frames(1);
    EXPECT_EQ(ads->CurrentChannel, AdManager::kNoChannel);
    EXPECT_EQ(LogLinesContaining(engine::LogLevel::Warning, "\"Mi\""), 1u);
}

TEST_F(AdManagerTest, TheChannelStartsTheBannerCycleThreeSecondsLater) {
    HostBridge::SendMessage("AdManager", "GetChannel", "3");
    Frames(1);
    EXPECT_EQ(ads->CurrentChannel, AdManager::ChannelType_Mi);
    Frames(170);
    EXPECT_EQ(CallsOf("PlayBanner"), 0);
    Frames(20);
    EXPECT_EQ(CallsOf("PlayBanner"), 1);
    EXPECT_TRUE(ads->switchBannerStart);
    EXPECT_FLOAT_EQ(ads->switchBannerTime, 31) << "channel 3 refreshes every 31 s";
    Frames(31 * 60 + 5);
    EXPECT_EQ(CallsOf("PlayBanner"), 2);
}

TEST_F(AdManagerTest, OnChannelFourTheFifthBannerCloseEndsBannerRequests) {
    ads->GetChannel("4");
    Frames(200);
    const long before = CallsOf("PlayBanner");
    for (int close = 1; close <= 5; ++close) {
        ads->OnBannerPlayed();
        EXPECT_FALSE(ads->switchBannerStart);
        ads->OnBannerClosed();
        EXPECT_EQ(ads->bannerCloseTimes, close);
        EXPECT_FLOAT_EQ(ads->switchBannerTime, 60);
        Frames(60 * 60 + 5);
    }
    EXPECT_EQ(CallsOf("PlayBanner"), before + 4) << "a banner comes back after each of the first four closes";
    Frames(120 * 60);
    EXPECT_EQ(CallsOf("PlayBanner"), before + 4);
}

TEST_F(AdManagerTest, NativeAdsAtMostOncePerTwentySecondsOfRunningGameTime) {
    ads->PlayNative();
    ads->PlayNative();
    EXPECT_EQ(CallsOf("PlayNative"), 1);
    engine::Time::setTimeScale(0);
    Frames(30 * 60);
    ads->PlayNative();
    EXPECT_EQ(CallsOf("PlayNative"), 1) << "a paused game does not run the block down";
    engine::Time::setTimeScale(1);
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
    ads->AdSwitch();
    ads->FireBtnSwitch();
    EXPECT_TRUE(ads->adSwitch);
    EXPECT_TRUE(ads->firebtnSwitch);
}

TEST_F(AdManagerTest, EscapeOrBackspaceAsksTheHostToQuit) {
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(1);
    engine::Input::ReleaseKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(CallsOf("Quit"), 1);
}

TEST_F(AdManagerTest, TheBridgeOutlivesSceneLoadsAndASecondOneIsReported) {
    EXPECT_EQ(ads->gameObject().scene(), &engine_.scenes().persistent());
    engine_.CreateGameObject("AdManager")->AddComponent<AdManager>();
    EXPECT_EQ(AdManager::Instance(), ads);
    EXPECT_EQ(LogLinesContaining(engine::LogLevel::Error, "AdManager is duplicated"), 1u);
}

}  // namespace
