// The headless host: calls answered from settings, messages back between frames, reward videos,
// device facts and the low-memory notice.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/ScriptCommands.h"
#include "engine/host/Application.h"
#include "engine/host/HostBridge.h"
#include "engine/host/HostSettings.h"
#include "engine/host/RewardVideoService.h"
#include "engine/host/Screen.h"
#include "engine/host/SystemInfo.h"

namespace host_test {

// Stands in for the game's advertising bridge.
class AdReceiver : public engine::Component {
    KV_COMPONENT(AdReceiver, engine::Component)

public:
    // Messages name methods by these strings, so a method left out here cannot be reached by one.
    static void Reflect(engine::Reflector<AdReceiver>& r) {
        r.method("GetChannel", &AdReceiver::GetChannel)
            .method("OnRewardVideoPlayed", &AdReceiver::OnRewardVideoPlayed)
            .method("OnBannerPlayed", &AdReceiver::OnBannerPlayed)
            .method("MovieRewardCallback", &AdReceiver::MovieRewardCallback)
            .method("Echo", &AdReceiver::Echo);
    }
    void GetChannel(std::string channel) { channels.push_back(channel); }
    void OnRewardVideoPlayed() { ++played; }
    void OnBannerPlayed() { ++banners; }
    void MovieRewardCallback(int state) { states.push_back(state); }
    // Answers by sending a message of its own, which must wait for the next frame.
    void Echo(std::string text) {
        echoes.push_back(text);
        // The reply carries "later", which does not match "again", so the exchange ends after one
        // extra message.
        if (text == "again") engine::HostBridge::SendMessage("AdManager", "Echo", "later");
    }

    std::vector<std::string> channels;
    std::vector<std::string> echoes;
    std::vector<int> states;
    int played = 0;
    int banners = 0;
};
KV_REGISTER_COMPONENT(AdReceiver);

}  // namespace host_test

namespace {

using engine::HostBridge;
using engine::HostSettings;
using host_test::AdReceiver;

// Returns the command's own result, which the tests expect to be empty on success; the text a
// command writes to out is dropped. A missing command gives a non-empty string, so a test
// expecting "" fails and shows the name.
std::string RunCommand(const char* name, std::vector<std::string> args) {
    const engine::ScriptCommand* cmd = engine::FindScriptCommand(name);
    if (!cmd) return std::string("no command ") + name;
    std::string out;
    return (*cmd)(args, out);
}

// Settings are shared by the whole process, so the fixture clears them on both sides of each test.
// The engine is not made until Start, so MakeReceiver and any use of engine_ need Start to have
// run.
class HostTest : public ::testing::Test {
protected:
    HostTest() { HostSettings::Clear(); }
    ~HostTest() override { HostSettings::Clear(); }

    // Settings are read when the engine starts, so each test makes its own after setting them.
    engine::Engine& Start(std::vector<std::string> options = {}) {
        for (const auto& o : options) EXPECT_EQ(HostSettings::ParseOption(o), "") << o;
        // The new engine is built before the assignment frees the old one, so a test that starts
        // twice resets engine_ first.
        engine_ = std::make_unique<engine::Engine>();
        return *engine_;
    }
    // In the tests below, messages the host sends by itself, such as the channel, reach the object
    // of this default name.
    AdReceiver* MakeReceiver(const char* name = "AdManager") {
        return engine_->CreateGameObject(name)->AddComponent<AdReceiver>();
    }

    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(HostTest, CallsAreLoggedAndAnsweredFromSettings) {
    Start({"AdSwitch=true", "FireBtnSwitch = off"});
    EXPECT_TRUE(HostBridge::CallBool("AdSwitch"));
    EXPECT_FALSE(HostBridge::CallBool("FireBtnSwitch"));
    EXPECT_FALSE(HostBridge::CallBool("Unset")) << "no setting answers false";
    HostBridge::Call("PlayBanner");
    // Calls are recorded in order, whether or not they had a setting or returned a value.
    EXPECT_EQ(HostBridge::Calls(), (std::vector<std::string>{"AdSwitch", "FireBtnSwitch", "Unset", "PlayBanner"}));
    bool logged = false;
    for (const auto& e : engine::Log::Recent()) logged = logged || e.text == "host: call PlayBanner";
    EXPECT_TRUE(logged);
}

TEST_F(HostTest, MessagesArriveBetweenFramesAtTheNamedObjectsMethod) {
    engine::Engine& e = Start();
    AdReceiver* ad = MakeReceiver();
    AdReceiver* other = MakeReceiver("Other");
    HostBridge::SendMessage("AdManager", "GetChannel", "3");
    EXPECT_TRUE(ad->channels.empty()) << "nothing is delivered inside a call";
    e.Step(0.1f);
    EXPECT_EQ(ad->channels, (std::vector<std::string>{"3"}));
    EXPECT_TRUE(other->channels.empty());

    HostBridge::SendMessage("AdManager", "Echo", "again");
    e.Step(0.1f);
    EXPECT_EQ(ad->echoes, (std::vector<std::string>{"again"})) << "a message sent while delivering waits";
    e.Step(0.1f);
    EXPECT_EQ(ad->echoes, (std::vector<std::string>{"again", "later"}));
}

TEST_F(HostTest, CallsCanBeAnsweredWithAMessage) {
    // A setting of the form answer.PlayBanner names the method to message after that call;
    // PlayNative has none and so sends nothing.
    engine::Engine& e = Start({"answer.PlayBanner=OnBannerPlayed"});
    AdReceiver* ad = MakeReceiver();
    HostBridge::Call("PlayNative");
    HostBridge::Call("PlayBanner");
    EXPECT_EQ(ad->banners, 0);
    e.Step(0.1f);
    EXPECT_EQ(ad->banners, 1);
    EXPECT_EQ(ad->played, 0);
}

TEST_F(HostTest, MessageToAMissingObjectIsLostWithAWarning) {
    engine::Engine& e = Start();
    // The check is relative to this count, since it may already be above zero from earlier tests.
    size_t warnings = engine::Log::CountAtLeast(engine::LogLevel::Warning);
    HostBridge::SendMessage("Nobody", "GetChannel", "1");
    e.Step(0.1f);
    EXPECT_GT(engine::Log::CountAtLeast(engine::LogLevel::Warning), warnings);
}

TEST_F(HostTest, ChannelIsSentOnceWhenTheReceiverExists) {
    engine::Engine& e = Start({"channel=4"});
    // Three frames pass with no receiver; the channel must be held back through them and not lost,
    // then sent once and not on every later frame.
    e.StepFrames(3, 0.1f);
    AdReceiver* ad = MakeReceiver();
    e.StepFrames(3, 0.1f);
    EXPECT_EQ(ad->channels, (std::vector<std::string>{"4"}));
}

struct RewardCase {
    const char* outcome;
    int played;               // OnRewardVideoPlayed messages after the host call
    std::vector<int> states;  // what the reward-video service reports after Play
};

class RewardVideoCases : public HostTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardVideoCases, HostAndServiceAnswerAsSet) {
    const RewardCase& c = GetParam();
    engine::Engine& e = Start({std::string("rewardvideo=") + c.outcome});
    AdReceiver* ad = MakeReceiver();

    // One setting steers two separate routes: the host call, which answers with
    // OnRewardVideoPlayed, and the service, which reports numbers to the method named in
    // SetReceiver.
    HostBridge::Call("PlayRewardVideo");
    e.StepFrames(2, 0.1f);
    EXPECT_EQ(ad->played, c.played);

    engine::RewardVideoService* service = HostBridge::RewardVideo();
    ASSERT_NE(service, nullptr);
    service->SetReceiver(engine::Ref<engine::GameObject>(&ad->gameObject()), "MovieRewardCallback");
    service->Initialize();
    e.Step(0.1f);
    EXPECT_TRUE(service->IsReady());
    EXPECT_EQ(ad->states, (std::vector<int>{1}));
    // Initialize has reported 1; clearing it leaves only what Play adds to compare with c.states.
    ad->states.clear();
    service->Play();
    e.Step(0.1f);
    EXPECT_EQ(ad->states, c.states);
}

// The last argument names each case by its outcome, so a failure is listed as "success" or "none"
// and not by index. gtest allows only letters, digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(Outcomes, RewardVideoCases,
                         ::testing::Values(RewardCase{"success", 1, {2, 3, 5}}, RewardCase{"failure", 0, {4}},
                                           RewardCase{"none", 0, {}}),
                         [](const auto& info) { return std::string(info.param.outcome); });

TEST_F(HostTest, LowMemoryNoticeReachesLiveListenersAtTheNextFrame) {
    engine::Engine& e = Start();
    engine::GameObject* keeper = e.CreateGameObject("SystemManager");
    engine::GameObject* gone = e.CreateGameObject("Gone");
    int heardByKeeper = 0, heardByGone = 0, heardRemoved = 0;
    engine::Application::AddLowMemoryListener(keeper->handle(), [&] { ++heardByKeeper; });
    engine::Application::AddLowMemoryListener(gone->handle(), [&] { ++heardByGone; });
    // Shares keeper's handle with the first listener, so removal must go by the returned id and
    // not by owner.
    int removed = engine::Application::AddLowMemoryListener(keeper->handle(), [&] { ++heardRemoved; });
    engine::Application::RemoveLowMemoryListener(removed);
    engine::Destroy(gone);
    // Lets the queued destruction finish, so the notice meets a handle whose object is gone.
    e.Step(0.1f);

    // The command only marks the notice; listeners run in the next Step, as the zero below shows.
    ASSERT_EQ(RunCommand("lowmemory", {}), "");
    EXPECT_EQ(heardByKeeper, 0);
    e.Step(0.1f);
    EXPECT_EQ(heardByKeeper, 1);
    EXPECT_EQ(heardByGone, 0);
    EXPECT_EQ(heardRemoved, 0);
    e.Step(0.1f);
    EXPECT_EQ(heardByKeeper, 1) << "one notice, one call";
    // An argument makes the command answer with a non-empty message; the earlier check has shown
    // that the command exists.
    EXPECT_NE(RunCommand("lowmemory", {"now"}), "");
}

TEST_F(HostTest, LowMemoryListenersMayRegisterMoreWhileHearingANotice) {
    engine::Engine& e = Start();
    engine::GameObject* owner = e.CreateGameObject("Roster");
    int first = 0, added = 0;
    engine::Application::AddLowMemoryListener(owner->handle(), [&] {
        ++first;
        // These eight are added while listeners are being called, so that pass must not depend on
        // the list keeping its size or storage.
        for (int i = 0; i < 8; ++i) engine::Application::AddLowMemoryListener(owner->handle(), [&] { ++added; });
    });
    engine::Application::NotifyLowMemory();
    e.Step(0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0) << "listeners added during a notice hear the next one";
    engine::Application::NotifyLowMemory();
    e.Step(0.1f);
    // The first listener adds eight more during this notice too. Sixteen added ones are registered
    // by now, but only the earlier eight heard it, so added is 8.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(added, 8);
}

TEST_F(HostTest, DeviceFactsComeFromSettingsWithPhoneDefaults) {
    Start();
    EXPECT_EQ(engine::Application::platform(), "Android");
    EXPECT_GT(engine::SystemInfo::systemMemorySize(), 0);
    EXPECT_EQ(engine::Screen::width(), engine::Screen::nativeWidth());
    engine_.reset();

    Start({"device.model=SHARP SH-01H", "device.memory=2048", "platform=IPhonePlayer", "language=Japanese",
           "app.id=com.example.game", "app.version=2.3", "screen.width=1280", "screen.height=720",
           "screen.orientation=Portrait"});
    EXPECT_EQ(engine::SystemInfo::deviceModel(), "SHARP SH-01H");
    EXPECT_EQ(engine::SystemInfo::systemMemorySize(), 2048);
    EXPECT_EQ(engine::Application::platform(), "IPhonePlayer");
    EXPECT_EQ(engine::Application::systemLanguage(), "Japanese");
    EXPECT_EQ(engine::Application::identifier(), "com.example.game");
    EXPECT_EQ(engine::Application::version(), "2.3");
    EXPECT_EQ(engine::Screen::nativeWidth(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
}

TEST_F(HostTest, BadDeviceSettingsFallBackWithAWarning) {
    // Read before Start, because the bad values are reported while the engine starts; three bad
    // settings give at least three warnings.
    size_t warnings = engine::Log::CountAtLeast(engine::LogLevel::Warning);
    Start({"device.memory=lots", "screen.width=-5", "screen.orientation=Sideways"});
    EXPECT_EQ(engine::SystemInfo::systemMemorySize(), 4096);
    // -5 is a number but not a usable width, so it is refused like the word given for memory.
    EXPECT_EQ(engine::Screen::nativeWidth(), 1920);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_GE(engine::Log::CountAtLeast(engine::LogLevel::Warning), warnings + 3);
}

TEST_F(HostTest, ScreenResolutionRefusesEmptySizes) {
    Start();
    engine::Screen::SetResolution(1024, 576, true);
    EXPECT_EQ(engine::Screen::width(), 1024);
    EXPECT_EQ(engine::Screen::height(), 576);
    // One zero side is enough to refuse the call, so the width stays 1024.
    engine::Screen::SetResolution(0, 576, true);
    EXPECT_EQ(engine::Screen::width(), 1024);
    EXPECT_EQ(engine::Screen::nativeWidth(), 1920) << "the display itself does not change";
}

TEST_F(HostTest, TargetFrameRateOpenUrlAndQuit) {
    Start();
    engine::Application::setTargetFrameRate(30);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    engine::Application::OpenURL("https://example.invalid/report?id=1");
    EXPECT_FALSE(engine::Application::isQuitRequested());
    // No Step is needed: the flag is set before Call returns.
    HostBridge::Call("Quit");
    EXPECT_TRUE(engine::Application::isQuitRequested()) << "the host's Quit ends the application";
}

TEST_F(HostTest, SettingsTextKeepsGoodLinesAndReportsBadOnes) {
    // Lines are counted from 1 with the comment included: the one without an equals sign is 3, the
    // empty key 4 and the key with a space 5. The good lines on both sides, 2 and 6, still take
    // effect.
    std::string errors =
        HostSettings::LoadText("# host\nAdSwitch=true\nno equals sign\n=value\nbad key=1\nchannel=3\n");
    EXPECT_NE(errors.find("line 3"), std::string::npos) << errors;
    EXPECT_NE(errors.find("line 4"), std::string::npos) << errors;
    EXPECT_NE(errors.find("line 5"), std::string::npos) << errors;
    EXPECT_TRUE(HostSettings::GetBool("AdSwitch", false));
    EXPECT_EQ(HostSettings::Get("channel"), "3");
    EXPECT_NE(HostSettings::LoadFile("/nonexistent/host.cfg"), "");
}

}  // namespace
