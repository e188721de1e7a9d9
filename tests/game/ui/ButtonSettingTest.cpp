// The button handlers beyond the title's starts: the settings panel of the title with its one-time
// application, the reward videos that unlock bodies and maker parts or revive the player, and the
// links, which the headless host records and never opens.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "engine/host/HostBridge.h"
#include "engine/host/HostSettings.h"
#include "engine/host/HostSystem.h"
#include "engine/host/Screen.h"
#include "engine/render/QualitySettings.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTap.h"
#include "game/charamake/CharaMakeCanvasManager.h"
#include "game/charamake/CharaMakeManager.h"
#include "game/core/DestroyManager.h"
#include "game/core/FadeManager.h"
#include "game/core/Localize.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SettingManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/ui/AdManager.h"
#include "game/ui/ButtonSetting.h"
#include "game/ui/CanvasAdsUnlockManager.h"
#include "game/ui/CanvasGameSettingManager.h"

namespace {

using Level = game::SettingManager::ResolutionQualityType;

// Counts the world manager's operations that the handlers reach by name.
class WorldCallRecorder : public engine::Component {
    KV_COMPONENT(WorldCallRecorder, engine::Component)
public:
    // The handlers find these operations by their text names, so each name here must match the one
    // the handler asks for. A renamed method would no longer be reached.
    static void Reflect(engine::Reflector<WorldCallRecorder>& r) {
        r.method("RespawnPlayer", &WorldCallRecorder::RespawnPlayer)
            .method("SousaCanvasActive", &WorldCallRecorder::SousaCanvasActive)
            .method("CarRepair", &WorldCallRecorder::CarRepair)
            .method("Title", &WorldCallRecorder::Title)
            .method("ChangeSelectCharacter", &WorldCallRecorder::ChangeSelectCharacter);
    }
    void RespawnPlayer() { ++respawns; }
    void SousaCanvasActive(bool on) { controlsOn.push_back(on); }
    void CarRepair() { ++carRepairs; }
    void Title() { ++titles; }
    void ChangeSelectCharacter(int n) { bodies.push_back(n); }

    int respawns = 0;
    int carRepairs = 0;
    int titles = 0;
    // Keeps the arguments and not just a count, so comparing with {true} checks at once that there
    // was a single call and that it switched the controls on.
    std::vector<bool> controlsOn;
    std::vector<int> bodies;
};
KV_REGISTER_COMPONENT(WorldCallRecorder);

class ButtonSettingTest : public ::testing::Test {
protected:
    // The save store, host settings and recent log are reached through static calls and outlive
    // engine_. They are cleared before each test so that a stored level or an old log line cannot
    // change its result.
    void SetUp() override {
        engine::SaveStore::CloseMain();
        engine::HostSettings::Clear();
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        // Every handler reached what it needed: no missing object, method or store error.
        for (const auto& entry : engine::Log::Recent()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
        // The log is read first, while it still holds what the test produced. Then the engine
        // goes, before the store is closed, and the static requaireNative is put back because
        // destroying the engine does not reset it.
        engine_.reset();
        engine::SaveStore::CloseMain();
        engine::HostSettings::Clear();
        game::SystemManager::requaireNative = false;
    }

    // Starts the game from its first scene and waits for the title's first frame.
    void StartTitle() {
        engine_ = std::make_unique<engine::Engine>();
        ASSERT_NE(engine_->scenes().LoadNow("Splash"), nullptr);
        // Steps one frame at a time for at most 30 frames, so a start that never gets to the title
        // fails here instead of looping forever. The extra frame afterwards lets the title run
        // once before anything is tapped.
        for (int i = 0; i < 30 && Active() != "Title"; ++i) engine_->StepFrames(1);
        ASSERT_EQ(Active(), "Title");
        engine_->StepFrames(1);
    }
    void StartMaker() {
        StartTitle();
        Tap("Canvas/AvatarButton");
        // Waits 72 frames for the change of scene after the tap. The ASSERT ends only this helper,
        // so the calling test goes on and needs its own check before it uses the maker.
        Seconds(1.2f);
        ASSERT_EQ(Active(), "CharaMake");
    }
    std::string Active() { return engine_->scenes().active().name(); }
    // A failed tap is reported with its path, but the ASSERT returns from Tap alone and the test
    // carries on with its next line.
    void Tap(const std::string& path) { ASSERT_EQ(engine::UiTap::TapPath(path, std::nullopt), "") << path; }
    // Also false when no object has this path, so an expectation of not shown passes for a
    // misspelt path as well. Pair it with a check that the same path is shown at some other time.
    bool Shown(const std::string& path) {
        engine::GameObject* go = engine_->FindPath(path);
        return go && go->activeInHierarchy();
    }
    // Converts to whole frames at 60 a second. The added 0.5 rounds to the nearest frame, so that
    // 1.2 seconds gives 72 even if the float product falls just short of it.
    void Seconds(float s) { engine_->StepFrames(static_cast<int>(s * 60 + 0.5f)); }
    const std::vector<std::string>& OpenedUrls() { return engine_->system<engine::HostSystem>()->openedUrls(); }
    static long RewardRequests() {
        long n = 0;
        for (const auto& call : engine::HostBridge::Calls()) n += call == "PlayRewardVideo";
        return n;
    }
    // Sends by hand the message with which the host reports a played video. The tests use it to
    // repeat the report after the reward was given, then step a frame so that a wrong second
    // reward has time to show.
    static void PlayedAgain() { engine::HostBridge::SendMessage("AdManager", "OnRewardVideoPlayed"); }

    // One running game. Resetting it and starting another while the save store stays open plays
    // the part of a restart, which is how the tests check what was really stored.
    std::unique_ptr<engine::Engine> engine_;
};

// ---- The title's settings panel --------------------------------------------------------------

TEST_F(ButtonSettingTest, TitlePanelAppliesResolutionAndMemorySaveOnceWhenFirstShown) {
    // One start of the game: the memory the host reports, what an earlier run stored, and what the
    // panel must then apply. An empty optional means that nothing was stored, so the choice falls
    // to the device's memory.
    struct Case {
        const char* name;
        int memoryMB;
        std::optional<bool> storedMemorySave;
        std::optional<Level> storedLevel;
        Level level;
        bool memorySave;
        bool topLevelShown;
    };
    // On small devices the level is Middle whatever was stored, and the top level is not offered;
    // a stored memory-save choice still counts. Large devices use the stored level, or High
    // without one. A reported memory of 0 is treated as large, not as the smallest device.
    const std::vector<Case> cases = {
        {"small device", 2048, std::nullopt, std::nullopt, Level::Middle, true, false},
        {"small device, stored level ignored", 2648, std::nullopt, Level::Vhigh, Level::Middle, true, false},
        {"small device, stored memory-save off wins", 2048, false, std::nullopt, Level::Middle, false, false},
        {"large device", 4096, std::nullopt, std::nullopt, Level::High, false, true},
        {"large device, stored level", 4096, std::nullopt, Level::Low, Level::Low, false, true},
        {"memory reported as none", 0, std::nullopt, std::nullopt, Level::High, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round ends by storing its level, so the store must be emptied before the next.
        // Otherwise the last case, which expects High with nothing stored, would start from the
        // Low of the case before it.
        engine::SaveStore::CloseMain();
        engine::HostSettings::Set("device.memory", std::to_string(c.memoryMB));
        // Saved before the game starts, so that the title finds these values as the choices of an
        // earlier run.
        if (c.storedMemorySave) engine::SaveStore::Main().Save("MemorySave", *c.storedMemorySave);
        if (c.storedLevel) engine::SaveStore::Main().Save("mResolutionQuality", *c.storedLevel);
        StartTitle();
        game::SettingManager* settings = game::SettingManager::Instance();
        ASSERT_NE(settings, nullptr);
        // Waits 30 frames on the title with the panel closed, long enough to show that time alone
        // does not trigger the application.
        Seconds(0.5f);
        EXPECT_FALSE(settings->Initialize) << "nothing is applied before the panel is shown";

        Tap("Canvas/SettingButton");
        engine_->StepFrames(1);
        EXPECT_TRUE(settings->Initialize);
        EXPECT_EQ(settings->mResolutionQuality, c.level);
        EXPECT_EQ(settings->MemorySave, c.memorySave);
        EXPECT_EQ(engine::Screen::width(), game::SettingManager::LevelWidth(c.level));
        // The height follows from the width at 16:9, so Low with its 800 pixels gives 1080 * 800 /
        // 1920 = 450. The multiplication must come first, since 800 / 1920 in integers is 0.
        EXPECT_EQ(engine::Screen::height(), 1080 * game::SettingManager::LevelWidth(c.level) / 1920);
        // Two separate reasons halve the textures: memory saving, or the Low level even on a large
        // device. The small device with memory saving stored as off therefore gets full textures
        // at Middle.
        const bool halfTextures = c.memorySave || c.level == Level::Low;
        EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), halfTextures ? 1 : 0);
        EXPECT_EQ(engine_->FindPath("CanvasSystem/MemorySaveToggle")->GetComponent<engine::Toggle>()->isOn(),
                  c.memorySave);
        EXPECT_EQ(Shown("CanvasSystem/Resolution/bVhigh"), c.topLevelShown);
        // The applied level is written back and replaces what was stored. The small device that
        // began with Vhigh in its store ends with Middle there.
        Level stored{};
        EXPECT_EQ(engine::SaveStore::Main().Load("mResolutionQuality", stored), engine::StoreStatus::Ok);
        EXPECT_EQ(stored, c.level);
        engine_.reset();
    }
}

// The large device begins at High, so choosing Low must both tint its own button and turn the High
// button white again.
TEST_F(ButtonSettingTest, LevelButtonsChangeTheLevelAndTheApplicationNeverRunsAgain) {
    engine::HostSettings::Set("device.memory", "4096");
    StartTitle();
    Tap("Canvas/SettingButton");
    engine_->StepFrames(1);
    Tap("CanvasSystem/Resolution/bLow");
    game::SettingManager* settings = game::SettingManager::Instance();
    EXPECT_EQ(settings->mResolutionQuality, Level::Low);
    EXPECT_EQ(engine::Screen::width(), 800);
    EXPECT_EQ(engine_->FindPath("CanvasSystem/Resolution/bLow")->GetComponent<engine::Image>()->color,
              (engine::Color{1, 0.8f, 0.8f, 1}));
    EXPECT_EQ(engine_->FindPath("CanvasSystem/Resolution/bHigh")->GetComponent<engine::Image>()->color,
              (engine::Color{1, 1, 1, 1}));

    // Closes and reopens the panel, then waits 12 frames, so a second application would have time
    // to run. It would be seen as a change of level or width.
    Tap("CanvasSystem/CloseButton");
    Tap("Canvas/SettingButton");
    Seconds(0.2f);
    EXPECT_EQ(settings->mResolutionQuality, Level::Low) << "showing the panel again applies nothing";
    EXPECT_EQ(engine::Screen::width(), 800);

    Tap("CanvasSystem/Resolution/bVhigh");
    Level stored{};
    EXPECT_EQ(engine::SaveStore::Main().Load("mResolutionQuality", stored), engine::StoreStatus::Ok);
    EXPECT_EQ(stored, Level::Vhigh);
}

// The small device starts with memory saving on, fog on and shadows off, and each tap flips one of
// them. The second half restarts the game to see which choices come back.
TEST_F(ButtonSettingTest, TitleTogglesStoreTheirSettingsAndMemorySaveOffWinsTheNextStart) {
    engine::HostSettings::Set("device.memory", "2048");
    StartTitle();
    Tap("Canvas/SettingButton");
    engine_->StepFrames(1);
    EXPECT_TRUE(engine_->FindPath("CanvasSystem/FogToggle")->GetComponent<engine::Toggle>()->isOn());
    Tap("CanvasSystem/FogToggle");
    Tap("CanvasSystem/ShadowToggle");
    Tap("CanvasSystem/MemorySaveToggle");
    EXPECT_FALSE(game::SettingManager::Instance()->MemorySave);
    // Each variable starts with the opposite of the value expected from the store, so a Load that
    // wrote nothing would not pass unnoticed.
    bool fog = true, shadows = false, memorySave = true;
    engine::SaveStore& store = engine::SaveStore::Main();
    EXPECT_EQ(store.Load("Fog", fog), engine::StoreStatus::Ok);
    EXPECT_EQ(store.Load("Shadows", shadows), engine::StoreStatus::Ok);
    EXPECT_EQ(store.Load("MemorySave", memorySave), engine::StoreStatus::Ok);
    EXPECT_FALSE(fog);
    EXPECT_TRUE(shadows);
    EXPECT_FALSE(memorySave);
    EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 1) << "textures stay half until the next level change";

    // Restarts without closing the store. The stored memory-save choice now beats the small-device
    // default, while the level is still forced to Middle.
    engine_.reset();
    StartTitle();
    Tap("Canvas/SettingButton");
    engine_->StepFrames(1);
    EXPECT_FALSE(game::SettingManager::Instance()->MemorySave);
    EXPECT_EQ(game::SettingManager::Instance()->mResolutionQuality, Level::Middle);
    EXPECT_FALSE(engine_->FindPath("CanvasSystem/FogToggle")->GetComponent<engine::Toggle>()->isOn());
}

// ---- Links -----------------------------------------------------------------------------------

TEST_F(ButtonSettingTest, LinksOpenTheirAddressesThroughTheHost) {
    struct Case {
        const char* language;
        const char* appId;
        std::string report;
    };
    // The three cases differ in the tail of the address. English adds the lang part and Japanese
    // leaves it out. The last id shows the escaping: space, & and = become %20, %26 and %3D, so
    // they stay inside the app value and do not begin a new parameter.
    const std::string page = "https://support.karstvale.example/report?app=";
    const std::vector<Case> cases = {
        {"English", "com.karstvale.game", page + "com.karstvale.game&ver=2.1&free=free&lang=eng"},
        {"Japanese", "com.karstvale.game", page + "com.karstvale.game&ver=2.1&free=free"},
        {"English", "com.karstvale game&x=1", page + "com.karstvale%20game%26x%3D1&ver=2.1&free=free&lang=eng"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.appId);
        engine::HostSettings::Set("app.id", c.appId);
        engine::HostSettings::Set("app.version", "2.1");
        StartTitle();
        // Set after the start, so that the language under test is the one in force when the report
        // button builds its address.
        game::Localize::Instance()->CurrentLanguage = c.language;
        Tap("Canvas/SettingButton");
        Tap("CanvasSystem/BugReportButton");
        Tap("Canvas/ReviewButton");
        // Must stop the test if it fails, as both elements are read next. The list belongs to the
        // engine's HostSystem, so it starts empty in each round and holds the report first and the
        // store page second.
        ASSERT_EQ(OpenedUrls().size(), 2u);
        EXPECT_EQ(OpenedUrls()[0], c.report);
        // rfind with position 0 can match only at the start of the string, so this checks that the
        // address begins with the store page and leaves the rest open.
        EXPECT_EQ(OpenedUrls()[1].rfind(game::ButtonSetting::kStorePage, 0), 0u);
        bool logged = false;
        // The log is not cleared between rounds, but the three reports are all different, so a
        // match must come from this round.
        for (const auto& entry : engine::Log::Recent()) logged |= entry.text == "host: open URL " + c.report;
        EXPECT_TRUE(logged) << "the host logs the address it was asked to open";
        engine_.reset();
    }
}

// ---- Reward videos in play -------------------------------------------------------------------

// The world's windows that the reward flows use, made as the world scene holds them.
class RewardVideoTest : public ButtonSettingTest {
protected:
    // Builds a small world by hand and does not load a scene. The base set-up runs first because
    // it empties the store and settings that the managers made here may read.
    void SetUp() override {
        ButtonSettingTest::SetUp();
        engine_ = std::make_unique<engine::Engine>();
        engine::Engine& e = *engine_;
        e.CreateGameObject("AdManager")->AddComponent<game::AdManager>();
        e.CreateGameObject("SoundManager")->AddComponent<game::SoundManager>();
        save = e.CreateGameObject("SaveGameManager")->AddComponent<game::SaveGameManager>();
        engine::GameObject* world = e.CreateGameObject("SystemManager");
        world->AddComponent<game::SystemManager>();
        // The recorder sits on the same object as the real SystemManager, so operations sent to
        // that object by name arrive here and are counted.
        calls = world->AddComponent<WorldCallRecorder>();

        engine::GameObject* menu = e.CreateGameObject("CanvasGameSetting");
        menu->AddComponent<engine::Canvas>();
        engine::GameObject* mark = e.CreateGameObject("AdsMark_Child");
        mark->transform().SetParent(&menu->transform(), false);
        game::CanvasGameSettingManager* menuPanel = menu->AddComponent<game::CanvasGameSettingManager>();
        menuPanel->AdsMark_Child = engine::Ref<engine::GameObject>(mark);
        // One body of each kind: 0 is open from the start and 2 is locked, which gives the tests
        // both the direct switch and the offer of a video.
        for (int body : {0, 2}) AddButton(menu, "Body" + std::to_string(body), "ButtonShowUnlockCharaChange", body);

        engine::GameObject* unlock = e.CreateGameObject("CanvasAdsUnlock");
        unlock->AddComponent<engine::Canvas>();
        unlock->AddComponent<game::CanvasAdsUnlockManager>();
        AddButton(unlock, "WatchButton", "ButtonPlayMovieAndUnLock");
        // Hidden only after its component and button are in place. The tests need it closed at
        // first, so that seeing it shown proves that a tap opened it.
        unlock->SetActive(false);

        engine::GameObject* revive = e.CreateGameObject("CanvasPlayVideoAd");
        revive->AddComponent<engine::Canvas>();
        AddButton(revive, "PlayAdsButton", "ButtonPlayMovieAndRespawn");
        AddButton(revive, "TitleButton", "ButtonBackToTitleOnCanvasPlayAds");
        // The world manager's return to the title fades through the fader.
        e.CreateGameObject("FadeManager")->AddComponent<game::FadeManager>();
        e.CreateGameObject("DestroyManager")->AddComponent<game::DestroyManager>();
        // Lets the new components run their first frame before the tests touch them. It must come
        // before the menu is activated, or the menu's own hiding would undo that.
        e.StepFrames(1);
        menu->SetActive(true);  // the panel hides itself when it is created; the tests tap it open
        // The world manager's own start in this bare world is not under test here.
        engine::Log::ClearRecent();
    }

    // The method pointer is kept by the click listener, not copied, so callers must pass a string
    // literal or something that lives as long. A name not listed in the listener does nothing when
    // clicked, and ButtonShowUnlockCharaChange needs arg to be set because it is dereferenced.
    void AddButton(engine::GameObject* window, const std::string& name, const char* method,
                   std::optional<int> arg = std::nullopt) {
        engine::GameObject* go = engine_->CreateGameObject(name);
        go->transform().SetParent(&window->transform(), false);
        game::ButtonSetting* handler = go->AddComponent<game::ButtonSetting>();
        engine::Button* button = go->AddComponent<engine::Button>();
        // The listener holds a Ref and looks the handler up at each click, so a button that
        // outlives its handler does nothing instead of using a dead pointer.
        engine::Ref<game::ButtonSetting> ref(handler);
        button->onClick.AddListener([ref, method, arg] {
            game::ButtonSetting* h = ref.get();
            if (!h) return;
            const std::string m = method;
            if (m == "ButtonShowUnlockCharaChange") h->ButtonShowUnlockCharaChange(*arg);
            if (m == "ButtonPlayMovieAndUnLock") h->ButtonPlayMovieAndUnLock();
            if (m == "ButtonPlayMovieAndRespawn") h->ButtonPlayMovieAndRespawn();
            if (m == "ButtonBackToTitleOnCanvasPlayAds") h->ButtonBackToTitleOnCanvasPlayAds();
        });
    }

    // Both pointers lead to components owned by engine_ and are valid only until it is reset.
    game::SaveGameManager* save = nullptr;
    WorldCallRecorder* calls = nullptr;
};

TEST_F(RewardVideoTest, LockedBodyIsOfferedForAVideoAndUnlockedOnceItIsPlayed) {
    Tap("CanvasGameSetting/Body2");
    game::CanvasAdsUnlockManager* panel = game::CanvasAdsUnlockManager::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown("CanvasAdsUnlock"));
    EXPECT_EQ(panel->Unlocktype, game::CanvasAdsUnlockManager::Type::CharaChange);
    EXPECT_EQ(panel->UnlockNum, 2);
    EXPECT_TRUE(calls->bodies.empty()) << "a locked body is not switched to";

    // The tap only sends the request. The host's report takes effect in the next frame, which
    // unlocks the body, closes the offer, hides the ad mark and saves the flags under a key that
    // ends in the save slot.
    Tap("CanvasAdsUnlock/WatchButton");
    EXPECT_EQ(RewardRequests(), 1);
    engine_->StepFrames(1);
    EXPECT_TRUE(save->Unlock_Chara[2]);
    EXPECT_FALSE(Shown("CanvasAdsUnlock"));
    EXPECT_FALSE(Shown("CanvasGameSetting/AdsMark_Child"));
    EXPECT_TRUE(engine::SaveStore::Main().Exists("Unlock_Chara" + save->SlotStr()));

    // A repeated host message must not run the reward again.
    save->Unlock_Chara[2] = false;
    // The flag was cleared by hand just before, because unlocking a body that is already open
    // would leave nothing to see.
    PlayedAgain();
    engine_->StepFrames(1);
    EXPECT_FALSE(save->Unlock_Chara[2]);
}

TEST_F(RewardVideoTest, UnlockedBodyIsSwitchedToAndNeedsNoVideo) {
    Tap("CanvasGameSetting/Body0");
    EXPECT_EQ(calls->bodies, (std::vector<int>{0}));
    EXPECT_EQ(game::CanvasGameSettingManager::CharaNum, 0);
    EXPECT_FALSE(Shown("CanvasAdsUnlock"));

    // Unlocks the body behind the panel's back and then opens the panel directly, since tapping
    // Body2 would now switch to it and make no offer. Watching must check the lock again before it
    // asks the host for a video.
    save->Unlock_Chara[2] = true;
    game::CanvasAdsUnlockManager::Instance()->gameObject().SetActive(true);
    game::CanvasAdsUnlockManager::Instance()->SetUnlockItem(game::CanvasAdsUnlockManager::Type::CharaChange, 2);
    Tap("CanvasAdsUnlock/WatchButton");
    EXPECT_EQ(RewardRequests(), 0) << "an unlocked body asks for no video";
}

// The revive waits for the host's report: the count is still 0 right after the tap and 1 a frame
// later. Respawning, controls, car repair and closing the window belong to that one reward.
TEST_F(RewardVideoTest, ReviveAfterAVideoRespawnsOnceAndLeavingGoesToTheTitle) {
    Tap("CanvasPlayVideoAd/PlayAdsButton");
    EXPECT_EQ(calls->respawns, 0) << "nothing before the video was played";
    engine_->StepFrames(1);
    EXPECT_EQ(calls->respawns, 1);
    EXPECT_EQ(calls->controlsOn, (std::vector<bool>{true}));
    EXPECT_EQ(calls->carRepairs, 1);
    EXPECT_FALSE(Shown("CanvasPlayVideoAd"));
    PlayedAgain();
    engine_->StepFrames(1);
    EXPECT_EQ(calls->respawns, 1) << "a repeated host message revives nobody";

    // The reward closed the window, so it is opened again to try its other way out, the return to
    // the title.
    engine_->FindPath("CanvasPlayVideoAd")->SetActive(true);
    Tap("CanvasPlayVideoAd/TitleButton");
    EXPECT_FALSE(Shown("CanvasPlayVideoAd"));
    EXPECT_EQ(calls->titles, 1);
}

TEST_F(RewardVideoTest, AVideoNeverReportedPlayedLeavesTheOfferOpen) {
    // Makes the host stay silent about the video. It has to be set here because the set-up clears
    // the host settings. The wait of 60 frames is far longer than the single frame a report
    // normally needs.
    engine::HostSettings::Set("rewardvideo", "none");
    Tap("CanvasPlayVideoAd/PlayAdsButton");
    Seconds(1);
    EXPECT_EQ(calls->respawns, 0);
    EXPECT_TRUE(Shown("CanvasPlayVideoAd"));
}

// ---- The maker's locked parts ----------------------------------------------------------------

TEST_F(ButtonSettingTest, MakerOffersLockedPartsForAVideoAndPicksThemOnceUnlocked) {
    StartMaker();
    game::CharaMakeManager* maker = game::CharaMakeManager::Instance();
    ASSERT_NE(maker, nullptr);
    ASSERT_EQ(maker->CharaNum, 1) << "the maker opens on the girl";
    EXPECT_FALSE(Shown("CanvasPlayMovieUnlock"));

    // The choices are kept per character, so with CharaNum 1 the girl's clothing is ClothNum[1].
    // Item1 is open and is picked without an offer.
    Tap("Canvas/ClothListGirl/Item1");
    EXPECT_EQ(maker->ClothNum[1], 1) << "an open part is picked at once";
    EXPECT_FALSE(Shown("CanvasPlayMovieUnlock"));

    // A tap on a locked part only makes the offer: the panel remembers the kind and number 3, and
    // the choice stays at 1 until the video was played.
    Tap("Canvas/ClothListGirl/Item3");
    EXPECT_TRUE(Shown("CanvasPlayMovieUnlock"));
    auto* panel = engine_->FindPath("CanvasPlayMovieUnlock")->GetComponent<game::CanvasAdsUnlockManager>();
    EXPECT_EQ(panel->Unlocktype, game::CanvasAdsUnlockManager::Type::Cloth);
    EXPECT_EQ(panel->UnlockNum, 3);
    EXPECT_EQ(maker->ClothNum[1], 1);

    Tap("CanvasPlayMovieUnlock/WatchButton");
    engine_->StepFrames(1);
    EXPECT_FALSE(Shown("CanvasPlayMovieUnlock"));
    EXPECT_FALSE(maker->GetisLockCloth(3));
    EXPECT_EQ(maker->ClothNum[1], 3);
    std::vector<bool> stored;
    EXPECT_EQ(engine::SaveStore::Main().Load("LockClothingGirl", stored), engine::StoreStatus::Ok);
    // True means locked. Of the 30 flags, 2 to 19 are locked except the 3 just unlocked, while 0,
    // 1 and 20 to 29 are open. Comparing the whole list shows that the unlock touched no other
    // part.
    std::vector<bool> expected(30, false);
    for (int i = 2; i < 20; ++i) expected[i] = i != 3;
    EXPECT_EQ(stored, expected);

    // Moves the choice away from 3, so that a second run of the reward would be seen to pick it
    // again.
    maker->ClothNum[1] = 0;
    PlayedAgain();
    engine_->StepFrames(1);
    EXPECT_EQ(maker->ClothNum[1], 0) << "a repeated host message picks nothing";

    // Starts a new game on the same store. Cloth 3 stays open, while hair 2 is still locked, so an
    // unlock counts for its own kind of part only.
    engine_.reset();
    StartMaker();
    EXPECT_FALSE(game::CharaMakeManager::Instance()->GetisLockCloth(3)) << "the unlock survives a restart";
    EXPECT_TRUE(game::CharaMakeManager::Instance()->GetisLockHair(2));
}

TEST_F(ButtonSettingTest, MakerOutfitThatForbidsAPartOpensNoUnlockPanel) {
    StartMaker();
    game::CharaMakeManager* maker = game::CharaMakeManager::Instance();
    game::CharaMakeCanvasManager* screens = game::CharaMakeCanvasManager::Instance();
    ASSERT_NE(screens, nullptr);
    maker->ChangeClothing(6, false);  // the hero-squad suit: no hair, glasses or accessory changes
    using Open = void (game::CharaMakeCanvasManager::*)();
    // Each pair names the list to open and the item to tap. The list must be opened first, since
    // the tap goes to an item inside it.
    const std::pair<Open, const char*> taps[] = {
        {&game::CharaMakeCanvasManager::ShowHair, "Canvas/HairListGirl/Item2"},
        {&game::CharaMakeCanvasManager::ShowGlasses, "Canvas/GlassesList/Item1"},
        {&game::CharaMakeCanvasManager::ShowAcce, "Canvas/AcceList/Item1"},
        {&game::CharaMakeCanvasManager::ShowHair, "Canvas/HairListGirl/Item1"}};
    for (const auto& [open, path] : taps) {
        SCOPED_TRACE(path);
        (screens->*open)();
        Tap(path);
        EXPECT_FALSE(Shown("CanvasPlayMovieUnlock"));
    }
    // Both choices must still be at 0: the outfit's refusal comes before any pick and before any
    // offer, so the player is not asked to watch a video for a part this outfit cannot wear.
    EXPECT_EQ(maker->HairNum[1], 0);
    EXPECT_EQ(maker->GlassesNum[1], 0);
    EXPECT_TRUE(Shown("CanvasSystemMassage")) << "the refusal says so";

    // The counter-check: in outfit 0 the same glasses item does open the unlock panel. The item is
    // therefore locked, and it was the outfit that kept the panel closed before.
    maker->ChangeClothing(0, false);
    screens->ShowGlasses();
    Tap("Canvas/GlassesList/Item1");
    EXPECT_TRUE(Shown("CanvasPlayMovieUnlock"));
    EXPECT_EQ(engine_->FindPath("CanvasPlayMovieUnlock")->GetComponent<game::CanvasAdsUnlockManager>()->Unlocktype,
              game::CanvasAdsUnlockManager::Type::Glasses);
}

}  // namespace
