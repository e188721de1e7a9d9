// Settings: the persistent settings and their one-time application, the resolution levels, the
// system-settings panel and its toggle handlers, and what survives a restart through the store.
#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "engine/host/HostSystem.h"
#include "engine/host/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/core/ResolutionManager.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SettingManager.h"
#include "game/core/SystemManager.h"
#include "game/core/SystemSettingManager.h"
#include "game/core/ToggleSetting.h"

namespace {

using game::ResolutionManager;
using game::SettingManager;
using game::SystemSettingManager;
using Level = SettingManager::ResolutionQualityType;

// The tint these tests expect on the button of the level in force; the other buttons are expected
// plain white. Colours are compared whole, so a change to the panel's tint has to be made here
// too.
const engine::Color kChosen{1, 0.8f, 0.8f, 1};

// Adds the settings side to the service fixture. The base constructor has already opened an empty
// store in a fresh folder, so a test can save values before it creates the component that reads
// them.
class SettingsTest : public service_test::ServiceFixture {
protected:
    // Enough memory to stay out of memory-save mode, so a test gets the ordinary path unless it
    // sets another size. Tests that do so set it before they create the settings component.
    SettingsTest() { Device().memoryMB = 4096; }

    engine::HostSystem::Device& Device() { return engine_.system<engine::HostSystem>()->device(); }
    engine::SaveStore& Store() { return engine::SaveStore::Main(); }

    // Stored values are read while the component is being added, so whatever a test wants loaded
    // must be in the store before this call. The engine's object owns the component; the returned
    // pointer is just a view of it.
    SettingManager* MakeSettings() {
        return engine_.CreateGameObject("SettingManager")->AddComponent<SettingManager>();
    }

    // A resolution panel with its four buttons, made inactive and then switched on, as a scene would.
    ResolutionManager* MakeResolutionPanel() {
        // Switching the panel off before the component is added lets the four button references be
        // filled in before the panel comes alive. Adding the component to an active object would
        // let it start work with empty references.
        engine::GameObject* panel = engine_.CreateGameObject("Resolution");
        panel->SetActive(false);
        auto* manager = panel->AddComponent<ResolutionManager>();
        // Walks over pointers to the four reference members so that each gets an object of its
        // own. The Image is needed next to the Button because Tint reads the colour from there.
        for (auto* field : {&manager->bLow, &manager->bMiddle, &manager->bHigh, &manager->bVhigh}) {
            engine::GameObject* go = engine_.CreateGameObject("Level");
            go->AddComponent<engine::Image>();
            *field = engine::Ref<engine::Button>(go->AddComponent<engine::Button>());
        }
        panel->SetActive(true);
        return manager;
    }

    // A toggle whose change runs a ToggleSetting handler, as the panels bind them.
    engine::Toggle* MakeBoundToggle(const char* handler, bool on) {
        // The handler's name serves twice, as the object's name and as the method to call. The
        // binding is by text, so a misspelt handler still compiles.
        engine::GameObject* go = engine_.CreateGameObject(handler);
        go->AddComponent<game::ToggleSetting>();
        auto* toggle = go->AddComponent<engine::Toggle>();
        // The starting state is set silently and before the call is attached, so building the
        // toggle runs no handler and stores nothing. A later setIsOn with the opposite value is
        // the first change the handler sees.
        toggle->SetIsOnWithoutNotify(on);
        engine::UiCall call;
        call.target = engine::Ref<engine::GameObject>(go);
        call.component = "ToggleSetting";
        call.method = handler;
        toggle->valueChangedCalls.push_back(call);
        return toggle;
    }

    // Requires an Image on the button's own object, which MakeResolutionPanel provides; without
    // one this would dereference null.
    static engine::Color Tint(const engine::Ref<engine::Button>& b) { return b->GetComponent<engine::Image>()->color; }
};

// No frame is run, so these are the values straight after creation, before the one-time
// application has had a chance to change them. The instance is also expected to be reachable at
// that point.
TEST_F(SettingsTest, WithNothingStoredTheSettingsStartAtHighAndNotStarted) {
    SettingManager* settings = MakeSettings();
    EXPECT_EQ(settings->mResolutionQuality, Level::High);
    EXPECT_TRUE(settings->Saved.empty());
    EXPECT_FALSE(settings->Started);
    EXPECT_EQ(settings->cResolution.width, 1920);
    EXPECT_EQ(settings->cResolution.height, 1080);
    EXPECT_EQ(SettingManager::Instance(), settings);
}

TEST_F(SettingsTest, StoredSettingsAreReadAtCreation) {
    Store().Save("mResolutionQuality", Level::Low);
    // The list is saved as booleans but held by the component as bytes, so {false, true} is
    // expected back as {0, 1}.
    Store().Save("Saved", std::vector<bool>{false, true});
    Store().Save("Started", true);
    SettingManager* settings = MakeSettings();
    EXPECT_EQ(settings->mResolutionQuality, Level::Low);
    EXPECT_EQ(settings->Saved, (std::vector<uint8_t>{0, 1}));
    EXPECT_TRUE(settings->Started);
}

TEST_F(SettingsTest, DamagedStoredSettingsCountAsAbsentWithOneError) {
    // Three kinds of damage: a number that matches none of the levels used here, a plain integer
    // where a list belongs, and text where a boolean belongs. Each must fall back to the same
    // value as an empty store gives.
    Store().Save("mResolutionQuality", static_cast<Level>(9));
    Store().Save("Saved", 3);
    Store().Save("Started", std::string("yes"));
    SettingManager* settings = MakeSettings();
    EXPECT_EQ(settings->mResolutionQuality, Level::High);
    EXPECT_TRUE(settings->Saved.empty());
    EXPECT_FALSE(settings->Started);
    // The search is by substring, so the quotes are part of the text looked for and keep a key
    // from matching inside a longer word. A count of exactly one also catches an error that is
    // logged twice.
    for (const char* key : {"\"mResolutionQuality\"", "\"Saved\"", "\"Started\""})
        EXPECT_EQ(LogLinesContaining(engine::LogLevel::Error, key), 1u) << key;
}

TEST_F(SettingsTest, AStoredSlotListShorterThanTheSlotsCountsAsAbsent) {
    // One entry is too few, while the two entries in StoredSettingsAreReadAtCreation are accepted.
    // The short list is dropped whole rather than padded.
    Store().Save("Saved", std::vector<bool>{true});
    EXPECT_TRUE(MakeSettings()->Saved.empty());
    EXPECT_EQ(LogLinesContaining(engine::LogLevel::Error, "\"Saved\""), 1u);
}

TEST_F(SettingsTest, TheOneTimeApplicationWaitsForAResolutionPanelAndRunsOnce) {
    Store().Save("mResolutionQuality", Level::Low);
    SettingManager* settings = MakeSettings();
    // Several frames pass without a panel to show that the work is put off and not skipped: the
    // flag stays false here and turns true in the first frame after a panel appears.
    Frames(3);
    EXPECT_FALSE(settings->Initialize);
    MakeResolutionPanel();
    Frames(1);
    EXPECT_TRUE(settings->Initialize);
    EXPECT_FALSE(settings->enabled()) << "its per-frame work stops for good";
    // Low is 800 pixels wide. The height follows from the 1920 by 1080 screen: 800 * 1080 / 1920 =
    // 450.
    EXPECT_EQ(engine::Screen::width(), 800);
    EXPECT_EQ(engine::Screen::height(), 450) << "the native aspect ratio is kept";
    EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 1) << "800 pixels wide uses half-size textures";
    EXPECT_FALSE(settings->MemorySave);
}

// Three effects of low memory are followed here: the level is lowered, the mode is switched on,
// and the panels adapt. The stored Vhigh is there to show that the device limit overrides a saved
// choice.
TEST_F(SettingsTest, ALowMemoryDeviceStartsAtMiddleInMemorySaveWithTheTopLevelHidden) {
    Device().memoryMB = 2048;
    Store().Save("mResolutionQuality", Level::Vhigh);
    auto* panel = engine_.CreateGameObject("SystemSetting")->AddComponent<SystemSettingManager>();
    engine::Toggle* memoryToggle = MakeBoundToggle("MemorySave", false);
    // The toggle has to be wired before the frame that applies the settings, because that step is
    // expected to switch it on.
    panel->MemorySave = engine::Ref<engine::Toggle>(memoryToggle);

    SettingManager* settings = MakeSettings();
    ResolutionManager* resolution = MakeResolutionPanel();
    Frames(1);
    EXPECT_EQ(settings->mResolutionQuality, Level::Middle);
    EXPECT_EQ(engine::Screen::width(), 1024);
    EXPECT_TRUE(settings->MemorySave);
    EXPECT_TRUE(memoryToggle->isOn());
    EXPECT_FALSE(resolution->bVhigh->gameObject().activeSelf());
    // Memory-save mode is what halves the textures here: the next test runs at the same Middle
    // level with the mode off and expects a limit of 0.
    EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 1);
    EXPECT_FALSE(Store().Exists("MemorySave")) << "the handler stores only a change of the setting";

    // A settings panel that starts afterwards.
    engine::GameObject* crowdPanel = engine_.CreateGameObject("StudentNum");
    // This panel is created after the mode is already on, so it must pick the mode up by itself.
    // Its reference is filled in before the frame in which it is expected to hide the crowd
    // object.
    auto* later = engine_.CreateGameObject("WorldSystemSetting")->AddComponent<SystemSettingManager>();
    later->StudentNumPanel = engine::Ref<engine::GameObject>(crowdPanel);
    Frames(1);
    EXPECT_FALSE(crowdPanel->activeSelf()) << "the crowd level cannot be chosen in memory-save mode";
}

// Separates two decisions that low memory otherwise makes together. The player's stored choice
// settles the mode, but the stored High is still lowered to Middle.
TEST_F(SettingsTest, AStoredMemorySaveOffWinsOnALowMemoryDeviceButTheLevelStaysMiddle) {
    Device().memoryMB = 2048;
    Store().Save("MemorySave", false);
    Store().Save("mResolutionQuality", Level::High);
    SettingManager* settings = MakeSettings();
    MakeResolutionPanel();
    Frames(1);
    EXPECT_FALSE(settings->MemorySave);
    EXPECT_EQ(settings->mResolutionQuality, Level::Middle);
    // Full-size textures at Middle show that its width does not by itself reduce them, unlike the
    // 800-pixel Low level.
    EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 0);
}

TEST_F(SettingsTest, ADeviceReportingNoMemoryIsNeverPutIntoMemorySave) {
    // Zero means the amount is unknown, yet it would pass a plain "less than" comparison, so it
    // needs its own case. The default High level then applies at 1280 pixels wide.
    Device().memoryMB = 0;
    SettingManager* settings = MakeSettings();
    MakeResolutionPanel();
    Frames(1);
    EXPECT_FALSE(settings->MemorySave);
    EXPECT_EQ(settings->mResolutionQuality, Level::High);
    EXPECT_EQ(engine::Screen::width(), 1280);
}

// Goes from the default High to Vhigh and then to a width that belongs to no level, checking the
// tint, the level and the stored value along the way.
TEST_F(SettingsTest, ResolutionLevelsTintTheirButtonAndAreStored) {
    SettingManager* settings = MakeSettings();
    ResolutionManager* resolution = MakeResolutionPanel();
    Frames(1);
    EXPECT_EQ(Tint(resolution->bHigh), kChosen);
    EXPECT_TRUE(resolution->bVhigh->gameObject().activeSelf()) << "a 1920-wide screen keeps the top level";

    resolution->SetResolution(1920);
    EXPECT_EQ(settings->mResolutionQuality, Level::Vhigh);
    EXPECT_EQ(Tint(resolution->bVhigh), kChosen);
    // The previous button must return to white, otherwise two levels would look chosen at once.
    EXPECT_EQ(Tint(resolution->bHigh), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 0);

    // 1000 matches no level, so no button is left to tint: even the Vhigh button goes white
    // although Vhigh remains the level in force and in the store.
    resolution->SetResolution(1000);
    EXPECT_EQ(settings->mResolutionQuality, Level::Vhigh) << "another width changes the scale only";
    EXPECT_EQ(engine::Screen::width(), 1000);
    EXPECT_EQ(Tint(resolution->bVhigh), (engine::Color{1, 1, 1, 1}));
    // Starts at a value other than the expected one, so a load that wrote nothing could not pass.
    Level stored = Level::Low;
    ASSERT_EQ(Store().Load("mResolutionQuality", stored), engine::StoreStatus::Ok);
    EXPECT_EQ(stored, Level::Vhigh);
}

TEST_F(SettingsTest, ASmallScreenHidesTheTopLevelButton) {
    // The screen size is set before the settings and the panel exist, so both see the small screen
    // from the start. With 1920 pixels the same button stays visible, as the test above checks.
    Device().width = 1280;
    Device().height = 720;
    MakeSettings();
    ResolutionManager* resolution = MakeResolutionPanel();
    Frames(1);
    EXPECT_FALSE(resolution->bVhigh->gameObject().activeSelf());
}

TEST_F(SettingsTest, SwitchingMemorySaveOffStoresFalseOnceAndKeepsTexturesUntilTheNextResolutionChange) {
    // No resolution panel and no frame are involved: setIsOn runs the bound handler at once, so
    // the texture limit and the store can be checked right after it.
    SettingManager* settings = MakeSettings();
    engine::Toggle* toggle = MakeBoundToggle("MemorySave", false);
    toggle->setIsOn(true);
    EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 1);
    toggle->setIsOn(false);
    EXPECT_FALSE(settings->MemorySave);
    // Leaving the mode does not restore the textures by itself, so the limit of 1 set by switching
    // it on is still in place.
    EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 1);
    bool stored = true;
    ASSERT_EQ(Store().Load("MemorySave", stored), engine::StoreStatus::Ok);
    EXPECT_FALSE(stored);
}

TEST_F(SettingsTest, NightFogOutsideMidnightOnlyChangesFogOnAndStoresIt) {
    auto* world = engine_.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
    engine::GameObject* lamp = engine_.CreateGameObject("MidnightLamp");
    world->Lights_Midnight.push_back(engine::Ref<engine::GameObject>(lamp));
    auto* panel = engine_.CreateGameObject("SystemSetting")->AddComponent<SystemSettingManager>();
    // The toggle starts on, so switching it off is a real change and the handler runs. The lamp is
    // active from the start as well, so an unwanted change to it would show.
    engine::Toggle* fog = MakeBoundToggle("OnToggleNightFog", true);

    fog->setIsOn(false);
    EXPECT_FALSE(panel->FogOn);
    EXPECT_TRUE(lamp->activeSelf());
    bool stored = true;
    ASSERT_EQ(Store().Load("Fog", stored), engine::StoreStatus::Ok);
    EXPECT_FALSE(stored);

    // The flag is raised only after the first half, so the same toggle is tried in both phases.
    // From here on it also drives the lamps and the fog density: 0.01 when on, 0.004 when off.
    world->isMidnightOn = true;
    fog->setIsOn(true);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_FLOAT_EQ(engine::RenderSettings::Get().fogDensity, 0.01f);
    fog->setIsOn(false);
    EXPECT_FALSE(lamp->activeSelf()) << "in the midnight phase the lamps follow the toggle";
    EXPECT_FLOAT_EQ(engine::RenderSettings::Get().fogDensity, 0.004f);
}

TEST_F(SettingsTest, ThePanelShowsStoredShadowAndFogWithoutStoringThemAgain) {
    auto* world = engine_.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
    auto* light = engine_.CreateGameObject("Sun")->AddComponent<engine::Light>();
    light->shadows = engine::LightShadows::Soft;
    world->m_light = engine::Ref<engine::Light>(light);
    Store().Save("Shadows", true);
    Store().Save("Fog", false);

    engine::GameObject* panelObject = engine_.CreateGameObject("SystemSetting");
    // Kept inactive until both toggle references are set, since the panel is expected to bring the
    // toggles in line with the store when it starts.
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<SystemSettingManager>();
    // Both toggles start opposite to the stored values, off against a stored true and on against a
    // stored false, so each has to be moved for the test to pass.
    engine::Toggle* shadow = MakeBoundToggle("OnToggleShadow", false);
    engine::Toggle* fog = MakeBoundToggle("OnToggleNightFog", true);
    panel->ShadowToggle = engine::Ref<engine::Toggle>(shadow);
    panel->FogToggle = engine::Ref<engine::Toggle>(fog);
    panelObject->SetActive(true);
    Frames(1);

    // A stored true turns the authored Soft shadows into Hard ones; there is no way back to Soft
    // through this toggle in the test, as switching it off gives None.
    EXPECT_EQ(light->shadows, engine::LightShadows::Hard);
    EXPECT_TRUE(shadow->isOn());
    EXPECT_FALSE(panel->FogOn);
    EXPECT_FALSE(fog->isOn());
    shadow->setIsOn(false);
    EXPECT_EQ(light->shadows, engine::LightShadows::None);
}

TEST_F(SettingsTest, WithoutAStoredShadowTheToggleShowsOffAndTheLightStaysAsAuthored) {
    auto* world = engine_.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
    auto* light = engine_.CreateGameObject("Sun")->AddComponent<engine::Light>();
    light->shadows = engine::LightShadows::Soft;
    world->m_light = engine::Ref<engine::Light>(light);
    engine::GameObject* panelObject = engine_.CreateGameObject("SystemSetting");
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<SystemSettingManager>();
    // Starts on so that showing "off" is a visible change.
    engine::Toggle* shadow = MakeBoundToggle("OnToggleShadow", true);
    panel->ShadowToggle = engine::Ref<engine::Toggle>(shadow);
    panelObject->SetActive(true);
    Frames(1);
    EXPECT_FALSE(shadow->isOn());
    // Soft is the telling value. Had the shadow handler run when the toggle was moved, the light
    // would be at None, as the test above shows, so the toggle must be set without applying it.
    EXPECT_EQ(light->shadows, engine::LightShadows::Soft);
    EXPECT_FALSE(Store().Exists("Shadows"));
}

TEST_F(SettingsTest, GameSettingTogglesWriteTheSaveServiceAndTheLoadSetsTheToggles) {
    auto* save = engine_.CreateGameObject("SaveGameManager")->AddComponent<game::SaveGameManager>();
    auto* panel = engine_.CreateGameObject("SystemSetting")->AddComponent<SystemSettingManager>();
    // Each toggle starts opposite to the value set below, three on and one off, so the setters
    // produce four real changes.
    panel->FriendlyFireToggle = engine::Ref<engine::Toggle>(MakeBoundToggle("OnToggleFriendlyFireON", true));
    panel->EventNoticeToggle = engine::Ref<engine::Toggle>(MakeBoundToggle("OnToggleEventNotice", true));
    panel->WeaponColorChangeToggle = engine::Ref<engine::Toggle>(MakeBoundToggle("WeaponColorChange", true));
    panel->ZZZToggle = engine::Ref<engine::Toggle>(MakeBoundToggle("ZZZVisible", false));
    // Hidden beforehand so that the effect of SetFriendlyFire on its visibility can be seen.
    panel->FriendlyFireToggle->gameObject().SetActive(false);

    panel->SetFriendlyFire(false);
    panel->SetEventNotice(false);
    panel->SetWeaponColoToggle(false);
    panel->SetZZZVisible(true);
    EXPECT_FALSE(save->FriendlyFire);
    EXPECT_TRUE(panel->FriendlyFireToggle->gameObject().activeSelf()) << "SetFriendlyFire shows its toggle";
    EXPECT_FALSE(save->EventNotice);
    EXPECT_FALSE(save->WeaponColorChange);
    EXPECT_TRUE(save->ZZZVisible);

    // The second half goes the other way: the values are written straight into the save service,
    // and Redraw has to carry them to the toggles.
    save->FriendlyFire = true;
    save->EventNotice = true;
    save->WeaponColorChange = true;
    save->ZZZVisible = false;
    panel->Redraw();
    EXPECT_TRUE(panel->FriendlyFireToggle->isOn());
    EXPECT_TRUE(panel->EventNoticeToggle->isOn());
    EXPECT_TRUE(panel->WeaponColorChangeToggle->isOn());
    EXPECT_FALSE(panel->ZZZToggle->isOn());
}

TEST_F(SettingsTest, FarClipAndCameraSpeedTexts) {
    auto* world = engine_.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
    auto* panel = engine_.CreateGameObject("SystemSetting")->AddComponent<SystemSettingManager>();
    panel->farCliptext = engine::Ref<engine::Text>(engine_.CreateGameObject("Far")->AddComponent<engine::Text>());
    panel->CameraSpeedX = engine::Ref<engine::Text>(engine_.CreateGameObject("X")->AddComponent<engine::Text>());
    panel->CameraSpeedY = engine::Ref<engine::Text>(engine_.CreateGameObject("Y")->AddComponent<engine::Text>());
    // The number goes to two places, the world's display distance and a label with the unit
    // appended. The camera speeds are printed without padding, so 0.1 does not become "0.10".
    panel->SetFarClip(140);
    EXPECT_FLOAT_EQ(world->DisplayDistance, 140);
    EXPECT_EQ(panel->farCliptext->text, "140m");
    panel->SetCameraSpeedText(0.14f, 0.1f);
    EXPECT_EQ(panel->CameraSpeedX->text, "0.14");
    EXPECT_EQ(panel->CameraSpeedY->text, "0.1");
}

TEST_F(SettingsTest, SettingsSurviveARestartThroughTheStore) {
    MakeSettings();
    ResolutionManager* resolution = MakeResolutionPanel();
    Frames(1);
    // 800 is the width of Low, so this is what puts Low into the store. The toggles below start
    // opposite to the value they are given, because a toggle set to what it already shows would be
    // no change to store.
    resolution->SetResolution(800);
    MakeBoundToggle("MemorySave", false)->setIsOn(true);
    MakeBoundToggle("OnToggleShadow", false)->setIsOn(true);
    MakeBoundToggle("OnToggleNightFog", true)->setIsOn(false);
    Store().Save("Started", true);
    Store().Save("Saved", std::vector<bool>{true, false});

    // The old service and panel go before the store is reopened, and a frame is run so that their
    // removal is complete. Otherwise the new settings component would meet its predecessor as a
    // duplicate.
    engine::Destroy(&SettingManager::Instance()->gameObject());
    engine::Destroy(&resolution->gameObject());
    Frames(1);
    RestartStore();

    SettingManager* settings = MakeSettings();
    EXPECT_EQ(settings->mResolutionQuality, Level::Low);
    EXPECT_TRUE(settings->Started);
    EXPECT_EQ(settings->Saved, (std::vector<uint8_t>{1, 0}));
    MakeResolutionPanel();
    Frames(1);
    // The device has 4096 MB, so low memory cannot be the reason for this mode; it must come from
    // the store. It is checked after a panel and a frame because the one-time application decides
    // it.
    EXPECT_TRUE(settings->MemorySave);
    // Both variables start opposite to what is expected. The values are read directly from the
    // store, as this test has no settings panel to show them.
    bool shadows = false;
    bool fog = true;
    ASSERT_EQ(Store().Load("Shadows", shadows), engine::StoreStatus::Ok);
    ASSERT_EQ(Store().Load("Fog", fog), engine::StoreStatus::Ok);
    EXPECT_TRUE(shadows);
    EXPECT_FALSE(fog);
}

}  // namespace
