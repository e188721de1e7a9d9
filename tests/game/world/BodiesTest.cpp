// Playing the bodies in the world scene: switching the played body, the camera modes, the warp list,
// the in-game panels and their buttons, the status panel and the radar.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTap.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/CameraController.h"
#include "game/character/rig/Health.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/ui/ButtonSetting.h"
#include "game/ui/CanvasTrophyManager.h"
#include "game/ui/MapCamera.h"
#include "game/ui/StatusManager.h"
#include "game/world/CameraLookAtTargetFreeze.h"
#include "game/world/TrophyManager.h"

namespace {

using engine::GameObject;
using game::ButtonSetting;
using game::CharacterStatus;
using game::StatusManager;
using game::SystemManager;

// These numbers index SystemManager::ChangeCharacter. There is no constant for 3 because that slot
// is a hole: asking for body 3 changes nothing and logs a warning.
constexpr int kGirl = 0;
constexpr int kBoy = 1;
constexpr int kChild = 2;
constexpr int kCat = 4;

// Every test gets an engine of its own with the world scene loaded and the boy as the played body.
// The recent log and the time scale are static and outlive the engine, so SetUp clears the first
// and TearDown restores the second.
class BodiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearRecent();
        engine_ = std::make_unique<engine::Engine>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // world pointer without checking it again.
        ASSERT_NE(engine_->scenes().LoadNow("wkarstvale"), nullptr);
        engine_->StepFrames(5);
        world = SystemManager::Instance();
        ASSERT_NE(world, nullptr);
        ASSERT_EQ(world->m_CharaNum, kBoy);
    }
    // Several tests end with time stopped or slowed, for instance at a scale of 0.01 after a
    // switch with the menu open. Without this reset the next test would load its scene at that
    // pace.
    void TearDown() override { engine::Time::setTimeScale(1); }

    GameObject* Body(int n) const { return world->ChangeCharacter[n].get(); }
    GameObject* Find(const std::string& path) const { return engine_->FindPath(path); }
    // Turns seconds into frames at 60 per second, rounded to the nearest: 0.15 s gives 9 frames
    // and 1 s gives 60.
    void Seconds(float s) { engine_->StepFrames(static_cast<int>(s * 60 + 0.5f)); }
    // Finds a part of a message in any recent entry. A test that needs a warning from one
    // particular call has to clear the log before it.
    static bool Logged(const std::string& words) {
        for (const auto& entry : engine::Log::Recent())
            if (entry.text.find(words) != std::string::npos) return true;
        return false;
    }
    // Shows the widget's parents, as the panel that carries it would be shown, and taps it.
    std::string Tap(GameObject& go) {
        // The walk starts at the parent, so the widget's own active flag stays as the game set it
        // and a hidden or locked button can still refuse the tap.
        for (engine::Transform* up = go.transform().parent(); up; up = up->parent())
            if (!up->gameObject().activeSelf()) up->gameObject().SetActive(true);
        return engine::UiTap::Tap(go, std::nullopt);
    }
    // A missing path comes back as a non-empty text. The tests compare the result with "", so a
    // renamed object fails with its path in the message instead of through a null pointer. The
    // index picks an option of a dropdown.
    std::string Tap(const std::string& path, std::optional<int> index = std::nullopt) {
        GameObject* go = Find(path);
        if (!go) return "no " + path;
        if (index) {
            for (engine::Transform* up = go->transform().parent(); up; up = up->parent())
                if (!up->gameObject().activeSelf()) up->gameObject().SetActive(true);
            return engine::UiTap::Tap(*go, index);
        }
        return Tap(*go);
    }

    std::unique_ptr<engine::Engine> engine_;
    // Borrowed from the loaded scene and not owned here; it must not be used once engine_ is gone.
    SystemManager* world = nullptr;
};

// ---- Switching ----

TEST_F(BodiesTest, TheTakenBodyIsPlayedAndTheLeftOneLivesOnAsAnNpc) {
    // Values other than the defaults are set first, so the zeros and the cleared notice checked
    // after the switch can only come from the switch itself.
    world->PopLike = 40;
    world->FriendsCnt = 3;
    world->Notice_Jugyou_Eigo = true;
    world->ChangeSelectCharacter(kGirl);
    GameObject* girl = Body(kGirl);
    GameObject* boy = Body(kBoy);
    EXPECT_EQ(world->m_Character.get(), girl);
    EXPECT_EQ(girl->tag(), "Player");
    EXPECT_TRUE(girl->activeSelf());
    EXPECT_EQ(boy->tag(), "Character 1");
    EXPECT_EQ(world->m_CameraController->Character(), girl);
    EXPECT_EQ(world->m_CharacterStatus.get(), girl->GetComponent<CharacterStatus>());
    // The two AI components trade places: the body left behind is steered by its AI, while the one
    // now played must have its own switched off so that it does not compete with the player.
    EXPECT_TRUE(boy->GetComponent<game::CharacterAI>()->enabled());
    EXPECT_FALSE(girl->GetComponent<game::CharacterAI>()->enabled());
    EXPECT_EQ(world->PopLike, 0);
    EXPECT_EQ(world->FriendsCnt, 0);
    EXPECT_TRUE(world->PopularityCalcFlag);
    EXPECT_FALSE(world->Notice_Jugyou_Eigo);
    EXPECT_EQ(world->GetPlayerNum(), kGirl);
    // The repeat 0.1 s later, with the menu still open: the world creeps.
    world->m_CanvasGameSetting->SetActive(true);
    // Nine frames, enough to pass the 0.1 s mark. The scale of 0.01 afterwards shows that the
    // repeat ran, and the tag checked next shows that it did not undo the switch.
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
    EXPECT_EQ(girl->tag(), "Player");
}

TEST_F(BodiesTest, WithTheAiSettingOffTheLeftBodyStopsAndKeepsStill) {
    // With this setting on, the first switching test finds the boy's AI enabled after the switch.
    // Here it must stay off, while the change of tag happens either way.
    world->ChangeCharaAION = false;
    world->ChangeSelectCharacter(kGirl);
    EXPECT_FALSE(Body(kBoy)->GetComponent<game::CharacterAI>()->enabled());
    EXPECT_EQ(Body(kBoy)->tag(), "Character 1");
}

TEST_F(BodiesTest, AHoleOrANumberOutOfRangeChangesNothingAndWarns) {
    // 3 lies inside the range but holds no body, -1 is below it, 5 is the first number past the
    // cat, and 99 is far outside.
    for (int n : {3, -1, 5, 99}) {
        // Cleared on each pass, so a warning left by an earlier number cannot satisfy the check
        // for this one.
        engine::Log::ClearRecent();
        world->ChangeSelectCharacter(n);
        EXPECT_EQ(world->m_CharaNum, kBoy) << n;
        EXPECT_EQ(Body(kBoy)->tag(), "Player") << n;
        EXPECT_TRUE(Logged("no playable body")) << n;
    }
}

TEST_F(BodiesTest, TheChildCannotBeHurtWhileNotPlayed) {
    auto* childHealth = Body(kChild)->GetComponent<game::PlayerRig::Health>();
    // The boy is played at this point, so the child starts out protected. Taking the child lifts
    // the flag and leaving it sets the flag again; the camera state changes along with it in both
    // directions.
    EXPECT_TRUE(childHealth->m_Muteki);
    world->ChangeSelectCharacter(kChild);
    EXPECT_FALSE(childHealth->m_Muteki);
    EXPECT_EQ(world->m_CameraController->CurrentStateName(), "Default_Child");
    world->ChangeSelectCharacter(kBoy);
    EXPECT_TRUE(childHealth->m_Muteki);
    EXPECT_EQ(world->m_CameraController->CurrentStateName(), "Default");
}

TEST_F(BodiesTest, ADeadBodyTakenGetsTheButtonsOfTheDead) {
    auto* health = Body(kGirl)->GetComponent<game::PlayerRig::Health>();
    // Health is emptied before the switch and no frame is stepped after it, so the switch itself
    // has to notice that the body is dead and adapt the controls.
    health->m_CurrentHealth = 0;
    world->ChangeSelectCharacter(kGirl);
    EXPECT_TRUE(world->m_CameraController->m_CharacterDead);
    EXPECT_FALSE(world->Touch_ButtonJump->activeSelf());
}

TEST_F(BodiesTest, TheMenuMarksADeadBodyDownAndItsButtonCannotBeTapped) {
    Body(kGirl)->GetComponent<game::PlayerRig::Health>()->m_CurrentHealth = 0;
    world->ShowGameSetting();
    EXPECT_TRUE(Find("CanvasGameSetting/Content/Bodies/Body0/Down")->activeSelf());
    EXPECT_FALSE(Find("CanvasGameSetting/Content/Bodies/Body1/Down")->activeSelf());
    // Body0 is the girl, the body without health. Tap has already opened the parents, so the
    // refusal comes from the button itself, and the played body must not change.
    EXPECT_NE(Tap("CanvasGameSetting/Content/Bodies/Body0"), "");
    EXPECT_EQ(world->m_CharaNum, kBoy);
    Body(kGirl)->GetComponent<game::PlayerRig::Health>()->m_CurrentHealth = 100;
    // The menu is shown a second time so that the mark and the button are set from the restored
    // health. The same tap then succeeds and switches to the girl.
    world->ShowGameSetting();
    EXPECT_FALSE(Find("CanvasGameSetting/Content/Bodies/Body0/Down")->activeSelf());
    EXPECT_EQ(Tap("CanvasGameSetting/Content/Bodies/Body0"), "");
    EXPECT_EQ(world->m_CharaNum, kGirl);
}

TEST_F(BodiesTest, HelpPagesWrapBothWaysAndTheLastPageShownStays) {
    ASSERT_EQ(Tap("CanvasGameSetting/Content/HelpButton"), "");
    // Reads the label anew at each call, so every check sees the page shown at that moment.
    auto page = [&] { return Find("CanvasHelp/PageText")->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(Find("CanvasHelp/PageMax")->GetComponent<engine::Text>()->text, "/ 3");
    EXPECT_EQ(page(), "1");
    // From page 1 back wraps to 3. The two steps forward below go from 3 to 1 and on to 2, and
    // page 2 is what reopening the panel must show.
    ASSERT_EQ(Tap("CanvasHelp/PrevButton"), "");
    EXPECT_EQ(page(), "3");
    EXPECT_TRUE(Find("CanvasHelp/Page3")->activeSelf());
    EXPECT_FALSE(Find("CanvasHelp/Page1")->activeSelf());
    ASSERT_EQ(Tap("CanvasHelp/NextButton"), "");
    ASSERT_EQ(Tap("CanvasHelp/NextButton"), "");
    EXPECT_EQ(page(), "2");
    ASSERT_EQ(Tap("CanvasHelp/CloseButton"), "");
    EXPECT_FALSE(Find("CanvasHelp")->activeSelf());
    // Closing the help has to let time run again, even though the help was opened from the
    // settings menu.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    ASSERT_EQ(Tap("CanvasGameSetting/Content/HelpButton"), "");
    EXPECT_EQ(page(), "2");
}

TEST_F(BodiesTest, PlayableBodiesAreKnownByName) {
    EXPECT_TRUE(SystemManager::isChild(Body(kChild)));
    EXPECT_TRUE(SystemManager::isCatButler(Body(kCat)));
    EXPECT_FALSE(SystemManager::isChild(Body(kBoy)));
    for (int n : {kGirl, kBoy, kChild, kCat}) EXPECT_EQ(world->GetPlayerNum(Body(n)), n);
    // A character who is not playable and a null pointer give the same answer, kNoBody, so callers
    // need no null check of their own.
    EXPECT_EQ(world->GetPlayerNum(world->Human_Conveni1.get()), SystemManager::kNoBody);
    EXPECT_EQ(world->GetPlayerNum(nullptr), SystemManager::kNoBody);
    // Character IDs are a different numbering from the body indexes: the boy is body 1 but
    // character 8. An unknown ID gives null.
    EXPECT_EQ(world->GetCharacterObjFromID(8), Body(kBoy));
    EXPECT_EQ(world->GetCharacterObjFromID(9999), nullptr);
}

// ---- Cameras ----

TEST_F(BodiesTest, TheChildViewGoesByAge) {
    struct Case {
        int age;
        const char* state;
    };
    // 11 and 12 sit on either side of the limit. The boy stays the played body throughout, so only
    // the age decides the view, and the last case shows that the state also goes back from Default
    // to Default_Child.
    for (const Case c :
         {Case{11, "Default_Child"}, Case{12, "Default"}, Case{30, "Default"}, Case{5, "Default_Child"}}) {
        world->m_CharacterStatus->Age = c.age;
        world->CameraStateReset();
        EXPECT_EQ(world->m_CameraController->CurrentStateName(), c.state) << c.age;
    }
}

TEST_F(BodiesTest, TheBehindCameraStartsThreeMetresTowardsMinusZAndCameraResetLeavesItAlone) {
    GameObject* body = Body(kBoy);
    // The body is turned a quarter so that an offset following its facing would show up along x.
    // The expected offset is fixed in world axes: 0 in x, 2 up and 3 towards minus z.
    body->transform().setEulerAngles({0, 90, 0});
    const engine::Vec3 at = body->transform().position();
    world->CameraChangeBehind(false);
    GameObject* behind = world->m_CameraBehind.get();
    const engine::Vec3 cam = behind->transform().position();
    EXPECT_NEAR(cam.x, at.x, 1e-3);
    EXPECT_NEAR(cam.y, at.y + 2, 1e-3);
    EXPECT_NEAR(cam.z, at.z - 3, 1e-3);
    // The MainCamera tag moves to the camera in use and the other one becomes SubCamera; leaving
    // the mode moves the tag back.
    EXPECT_EQ(behind->tag(), "MainCamera");
    EXPECT_EQ(world->m_Camera->gameObject().tag(), "SubCamera");
    EXPECT_EQ(world->CameraModeName(), "behind");
    world->CameraReset();
    EXPECT_EQ(world->CameraModeName(), "behind");
    // This call ends the behind mode, which the plain CameraReset just before it left in place.
    world->CameraResetFromBehind();
    EXPECT_EQ(world->CameraModeName(), "third-person");
    EXPECT_EQ(world->m_Camera->gameObject().tag(), "MainCamera");
}

TEST_F(BodiesTest, TheLookAtCameraIgnoresItsSpeedAndOffset) {
    engine::Vec3 offset{7, 7, 7};
    auto* look = world->m_Camera->gameObject().GetComponent<game::CameraLookAtTargetFreeze>();
    // A value unlike the passed offset, so the test can tell that x is neither overwritten with 7
    // nor reset, while y and z end at the fixed 0.8 and -0.5.
    look->Zoom_offset.x = 0.3f;
    world->CameraChangeLookatTarget(&Body(kGirl)->transform(), 5, &offset);
    EXPECT_EQ(world->CameraModeName(), "look-at");
    EXPECT_FLOAT_EQ(look->speed, 0.8f);
    EXPECT_FLOAT_EQ(look->Zoom_offset.x, 0.3f);
    EXPECT_FLOAT_EQ(look->Zoom_offset.y, 0.8f);
    EXPECT_FLOAT_EQ(look->Zoom_offset.z, -0.5f);
    // Unlike the behind mode, the look-at mode does end with a plain CameraReset, and the
    // controller must be enabled afterwards.
    world->CameraReset();
    EXPECT_EQ(world->CameraModeName(), "third-person");
    EXPECT_TRUE(world->m_CameraController->enabled());
}

TEST(CameraSpeedTest, StepsStayInRangeAndRoundHalvesToEven) {
    struct Case {
        float stored, step;
        bool taken;
        float result;
    };
    // 0.99 + 0.05 passes 1 and is refused, while 0.96 + 0.04 lands on 1 and is taken. 0.05 - 0.05
    // gives 0 and is refused, so 0.01 is the lowest speed reached here. 0.125 and 0.375 are exact
    // in binary and therefore true halves at two decimals: 12.5 goes to 12 and 37.5 to 38.
    const Case cases[] = {{0.99f, 0.05f, false, 0},    {0.05f, -0.05f, false, 0}, {0.96f, 0.04f, true, 1},
                          {0.125f, 0, true, 0.12f},    {0.375f, 0, true, 0.38f},  {0.1f, 0.01f, true, 0.11f},
                          {0.02f, -0.01f, true, 0.01f}};
    for (const Case& c : cases) {
        float out = -1;
        EXPECT_EQ(ButtonSetting::SteppedCameraSpeed(c.stored, c.step, out), c.taken) << c.stored << " " << c.step;
        // The result is compared only for a step that is taken; the 0 in the refused rows is a
        // filler.
        if (c.taken) EXPECT_FLOAT_EQ(out, c.result) << c.stored << " " << c.step;
    }
}

// ---- Buttons of the panels ----

TEST(FarClipTest, NearerStepsFromRangesFartherOnlyFromExactValues) {
    // A value between two steps is treated by its range: 120 lies above 100 but below 140 and goes
    // to 70, just as 100 does. 60 is below the last range and stays.
    const float nearer[][2] = {{300, 210}, {280, 210}, {210, 140}, {140, 100},
                               {120, 70},  {100, 70},  {70, 50},   {60, 60}};
    for (const auto& c : nearer) EXPECT_EQ(ButtonSetting::FarClipNearer(c[0]), c[1]) << c[0];
    // Going farther needs an exact step of the ladder 50, 70, 100, 140, 210, 280. 120 is not on it
    // and stays, and 280 is already the end.
    const float farther[][2] = {{50, 70}, {70, 100}, {100, 140}, {140, 210}, {210, 280}, {120, 120}, {280, 280}};
    for (const auto& c : farther) EXPECT_EQ(ButtonSetting::FarClipFarther(c[0]), c[1]) << c[0];
}

TEST(ShadowAngleTest, TheIndexCyclesAndATextThatIsNoWholeNumberStartsAtZero) {
    // A text that cannot be read gives 0 itself, not the step after 0. "3x" is refused as a whole
    // rather than read as 3, and a negative number counts as unreadable too.
    const std::pair<const char*, int> cases[] = {{"0", 1},   {"1", 2}, {"7", 8},  {"8", 0},
                                                 {"abc", 0}, {"", 0},  {"3x", 0}, {"-5", 0}};
    for (const auto& [text, next] : cases) EXPECT_EQ(ButtonSetting::NextShadowIndex(text), next) << text;
}

TEST_F(BodiesTest, TheShadowButtonTurnsTheSunThroughItsNineDirections) {
    auto* text = Find("CanvasSystemSetting/ShadowAngleButton/AngleText")->GetComponent<engine::Text>();
    std::string seen;
    // Ten taps for nine directions: the ninth returns to 0 and the tenth reaches 1 again. Each
    // index is a single digit, so the joined string shows the whole sequence.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(Tap("CanvasSystemSetting/ShadowAngleButton"), "");
        seen += text->text;
    }
    EXPECT_EQ(seen, "1234567801");
    // The last index is 1, so 20 degrees is the heading of that direction.
    EXPECT_NEAR(world->m_light->transform().eulerAngles().y, 20, 0.1);
}

TEST_F(BodiesTest, AFarClipChosenInTheDropdownHoldsAgainstTheMainLoop) {
    ASSERT_EQ(Tap("CanvasSystemSetting/FarClipDropdown", 0), "");
    // The panel is closed and a full second of frames runs, giving the main loop its chance to
    // overwrite the far clip. Both the camera and the stored display distance have to keep 50.
    world->SettingBack();
    Seconds(1);
    EXPECT_FLOAT_EQ(world->m_Camera->farClipPlane, 50);
    EXPECT_FLOAT_EQ(SystemManager::DisplayDistance, 50);
    // Set on the camera directly, to a value between the steps. The button works from it and
    // reaches 70, as FarClipNearer does for 120.
    world->m_Camera->farClipPlane = 120;
    ASSERT_EQ(Tap("CanvasSystemSetting/FarNearButton"), "");
    EXPECT_FLOAT_EQ(world->m_Camera->farClipPlane, 70);
}

TEST_F(BodiesTest, AGroupButtonFlipsItsMarkAndTheGroup) {
    world->ShowSystemSetting();
    auto* label = Find("CanvasSystemSetting/ButtonBoy")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "Boys 开");
    ASSERT_EQ(Tap("CanvasSystemSetting/ButtonBoy"), "");
    EXPECT_EQ(label->text, "Boys 关");
    EXPECT_FALSE(world->CharacterBoys->activeSelf());
    ASSERT_EQ(Tap("CanvasSystemSetting/ButtonBoy"), "");
    EXPECT_EQ(label->text, "Boys 开");
    EXPECT_TRUE(world->CharacterBoys->activeSelf());
    // A mark in the first place is the label's own: the group goes off.
    label->text = "关 Boys 开";
    ASSERT_EQ(Tap("CanvasSystemSetting/ButtonBoy"), "");
    EXPECT_EQ(label->text, "关 Boys 关");
    EXPECT_FALSE(world->CharacterBoys->activeSelf());
}

TEST_F(BodiesTest, AllCharactersOffNeverHidesThePlayedBody) {
    // Another body than the starting one is played, so the test shows that the exception follows
    // the played body and that the boy, now left behind, is hidden with the rest.
    world->ChangeSelectCharacter(kGirl);
    world->CharaOff_OtherMain();
    EXPECT_TRUE(Body(kGirl)->activeSelf());
    EXPECT_FALSE(Body(kBoy)->activeSelf());
}

TEST_F(BodiesTest, ALineHeldWhileTheMenuIsOpenShowsAfterBackAndADeadPlayerGetsTheReviveOffer) {
    world->ShowGameSetting();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    world->MessageAdd("held line");
    EXPECT_TRUE(world->isSetMessageAfter());
    // The player dies while the menu is open, so Back has two things to do: release the held line
    // and bring up the revive offer.
    Body(kBoy)->GetComponent<game::PlayerRig::Health>()->m_CurrentHealth = 0;
    ASSERT_EQ(Tap("CanvasGameSetting/Content/BackButton"), "");
    EXPECT_FALSE(world->isSetMessageAfter());
    EXPECT_NE(world->m_MessageText->text.find("held line"), std::string::npos);
    EXPECT_FALSE(world->m_CanvasGameSetting->activeSelf());
    EXPECT_TRUE(Find("CanvasPlayVideoAd")->activeSelf());
}

TEST_F(BodiesTest, EveryButtonOfThePanelsReachesAHandler) {
    // The four operations the buttons reach by name answer now.
    for (const char* method : {"ChangeSelectCharacter", "RespawnPlayer", "CarRepair"}) {
        const engine::Value arg = std::string(method) == "ChangeSelectCharacter" ? engine::Value(1) : engine::Value();
        // The receivers are called by name before any button is tapped. A name nobody answers
        // leaves a SendMessage entry in the log, which is searched after all the taps.
        world->gameObject().SendMessage(method, arg);
    }
    std::vector<engine::Button*> buttons;
    engine_->FindObjectsOfType(buttons, true);
    std::vector<GameObject*> last;
    int tapped = 0;
    for (engine::Button* button : buttons) {
        bool handler = false;
        bool toTitle = false;
        // One call to ButtonSetting is enough to include the button. Those that lead to the title
        // are set apart, because that answer disables the world manager and would spoil the taps
        // still to come.
        for (const auto& call : button->clickCalls) {
            handler = handler || call.component == "ButtonSetting";
            toTitle = toTitle || call.method == "ButtonTitle" || call.method == "ButtonBackToTitleOnCanvasPlayAds";
        }
        // Buttons the game itself keeps hidden (a resolution the device does not offer) are skipped.
        if (!handler || !button->gameObject().activeSelf()) continue;
        if (toTitle) {
            last.push_back(&button->gameObject());
            continue;
        }
        EXPECT_EQ(Tap(button->gameObject()), "") << button->gameObject().path();
        ++tapped;
        // A frame between taps lets the effects of one button run before the next is pressed.
        engine_->StepFrames(1);
    }
    // Keeps the test from passing emptily if the search or the filter stops finding the buttons.
    EXPECT_GT(tapped, 60);
    ASSERT_FALSE(last.empty());
    EXPECT_FALSE(Logged("SendMessage")) << "a button's call by name found no receiver";
    // The title answer last: the world manager stops and the title will ask for a native ad.
    EXPECT_EQ(Tap(*last.front()), "");
    EXPECT_FALSE(world->enabled());
    EXPECT_TRUE(SystemManager::requaireNative);
    // The flag is static and would otherwise stay set for the tests that follow in the same
    // process.
    SystemManager::requaireNative = false;
}

// ---- Warp ----

TEST_F(BodiesTest, AWarpFromTheBehindCameraPutsTheBodyAtThePlaceOnFootWithPanelsClosed) {
    world->ShowGameSetting();
    // The fighter in the list and the popularity of 12 are here to survive the warp. A change of
    // body resets the popularity to 0, but a warp must not.
    world->BattleObj[kBoy].List.emplace_back(Body(kGirl));
    world->PopLike = 12;
    world->CameraChangeBehind(true);
    ASSERT_EQ(Tap("CanvasGameSetting/Content/WarpList/WarpJinja"), "");
    engine_->StepFrames(2);
    const engine::Vec3 at = world->WarpPointJinja->position();
    const engine::Vec3 body = Body(kBoy)->transform().position();
    // Only the ground position is compared, within 0.05; the height may differ from that of the
    // warp point.
    EXPECT_NEAR(body.x, at.x, 0.05);
    EXPECT_NEAR(body.z, at.z, 0.05);
    EXPECT_EQ(world->CameraModeName(), "third-person");
    EXPECT_FALSE(world->m_CanvasGameSetting->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(world->BattleObj[kBoy].List.size(), 1u);
    EXPECT_FLOAT_EQ(world->PopLike, 12);
}

// ---- Status panel ----

TEST(StatusLabelTest, LikingLabelsFollowTheTable) {
    // The values stand on both sides of the edges: 69 and 70, 0 and 1, -10 and -11, -20 and -21.
    // Zero has a label of its own between liking and dislike.
    const std::pair<int, const char*> cases[] = {{70, "恋人"},
                                                 {69, "親友"},
                                                 {50, "親友"},
                                                 {30, "友人"},
                                                 {1, "知り合い"},
                                                 {0, "他人"},
                                                 {-10, "ボコボコにしたい"},
                                                 {-11, "殺したい"},
                                                 {-20, "殺したい"},
                                                 {-21, "消したい"}};
    for (const auto& [v, key] : cases) EXPECT_STREQ(StatusManager::RelationshipKey(v), key) << v;
}

TEST(StatusLabelTest, MostLikedNeedsLoverLevelAndTiesGoToTheLowestId) {
    CharacterStatus s;
    // Likability is indexed by character ID, so it needs its full size before single entries are
    // written.
    s.Likability.assign(SystemManager::kMaxCharacter, 0);
    // One below the 70 that counts as lover, so nobody is most liked yet. Once 30 and 12 both
    // stand at 80, the lower ID wins whatever the order of writing.
    s.Likability[20] = 69;
    EXPECT_EQ(StatusManager::MostLikedId(s), -1);
    s.Likability[30] = 80;
    s.Likability[12] = 80;
    EXPECT_EQ(StatusManager::MostLikedId(s), 12);
    EXPECT_EQ(StatusManager::MostHatedId(s), -1);
    // Hate has no such threshold: -1 is enough to be named. A lower value then takes over, and the
    // tie at -5 goes to 25, the lower ID.
    s.Likability[40] = -1;
    EXPECT_EQ(StatusManager::MostHatedId(s), 40);
    s.Likability[33] = -5;
    s.Likability[25] = -5;
    EXPECT_EQ(StatusManager::MostHatedId(s), 25);
    s.Likability[0] = -9;  // ID 0 is nobody
    // Entry 0 now has the lowest value, and the answer is nobody rather than the runner-up 25.
    EXPECT_EQ(StatusManager::MostHatedId(s), -1);
}

TEST_F(BodiesTest, TheStatusPanelShowsTheRecordAndHoldsTimeUntilClosed) {
    StatusManager* panel = StatusManager::Instance();
    ASSERT_NE(panel, nullptr);
    CharacterStatus* own = world->m_CharacterStatus.get();
    // 75 is above the lover level, so the name of character 48 must appear as the most liked one.
    // It is set before the panel opens, so that the panel shows it.
    own->Likability[48] = 75;
    ASSERT_EQ(Tap("CanvasGameSetting/Content/StatusButton"), "");
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_FALSE(panel->textRelationshipTitle->activeSelf());
    EXPECT_EQ(panel->textMoney->text, "￥500");
    EXPECT_EQ(panel->textClassroom->text, "1-1");
    EXPECT_EQ(panel->textLike->text, "Naoki Kato");
    // Frames go on running while the scale is 0, so this shows that the main loop neither restarts
    // time nor closes the panel.
    Seconds(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(panel->IsOpen());
    ASSERT_EQ(Tap("CanvasStatus/CloseButton"), "");
    engine_->StepFrames(2);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // Another character's record shows its relationship to the player.
    CharacterStatus* girl = Body(kGirl)->GetComponent<CharacterStatus>();
    // 8 is the boy's character ID, and he is the player here. -11 is the first value below the -10
    // edge of the label table.
    girl->Likability[8] = -11;
    panel->ShowStatus(Body(kGirl));
    EXPECT_TRUE(panel->textRelationshipTitle->activeSelf());
    EXPECT_EQ(panel->textRelationship->text, "殺したい");
}

TEST_F(BodiesTest, TheRadarMarksEachFighterOnceAndSkipsTheGone) {
    game::MapCamera* map = game::MapCamera::Instance();
    ASSERT_NE(map, nullptr);
    auto& fighters = world->BattleObj[kBoy].List;
    std::vector<GameObject*> made;
    for (int i = 0; i < 4; ++i) {
        made.push_back(GameObject::Create("Fighter" + std::to_string(i)));
        fighters.emplace_back(made.back());
    }
    // Time is stopped first so that the 1 checked after closing the map must come from
    // Show(false).
    engine::Time::setTimeScale(0);
    map->Show(true);
    EXPECT_EQ(map->MarkEnemys.size(), 4u);
    map->Show(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // The reference is taken while the fighter still exists. After the destruction it goes back
    // into the list, which then has three entries but only two living fighters.
    const engine::Ref<GameObject> gone(made[3]);
    engine::Destroy(made[3]);
    engine_->StepFrames(1);
    fighters.resize(2);
    fighters.push_back(gone);  // a fighter destroyed since it was listed
    map->Show(true);
    // Two marks rather than six: opening the map again replaces the earlier marks instead of
    // adding to them.
    EXPECT_EQ(map->MarkEnemys.size(), 2u);
    map->Show(false);
}

// ---- Mission list ----

TEST_F(BodiesTest, TheMissionListHidesSkippedRowsAndTheTitlesOfUnclearedSecrets) {
    game::TrophyManager* missions = game::TrophyManager::Instance();
    ASSERT_NE(missions, nullptr);
    missions->trophys.clear();
    game::Trophy plain, secret, cleared, skipped;
    plain.tID = game::Trophy::ID::Car230kmh;
    secret.tID = game::Trophy::ID::FindBijuuMike;
    secret.Secret = true;
    // The copy shares the ID with secret and differs only in Clear, so the hidden title in row 1
    // and the real one in row 2 can only come from that flag.
    cleared = secret;
    cleared.Clear = true;
    skipped.tID = game::Trophy::ID::ScrubCollect;
    skipped.Skip = true;
    missions->trophys = {plain, secret, cleared, skipped};
    game::CanvasTrophyManager::Instance()->Show();
    auto title = [&](int row) {
        return Find("CanvasTrophy/List/Row" + std::to_string(row) + "/Title")->GetComponent<engine::Text>()->text;
    };
    auto rowShown = [&](int row) { return Find("CanvasTrophy/List/Row" + std::to_string(row))->activeSelf(); };
    EXPECT_EQ(title(0), "Car230kmh");
    EXPECT_EQ(title(1), game::CanvasTrophyManager::kSecretTitle);
    EXPECT_EQ(title(2), "FindBijuuMike");
    EXPECT_TRUE(Find("CanvasTrophy/List/Row2/Clear")->activeSelf());
    EXPECT_FALSE(Find("CanvasTrophy/List/Row1/Clear")->activeSelf());
    // Row 3 belongs to the skipped mission and row 4 lies past the end of the four; both have to
    // be hidden.
    EXPECT_FALSE(rowShown(3));
    EXPECT_FALSE(rowShown(4));
    EXPECT_TRUE(rowShown(0));
}

}  // namespace
