// The HUD widgets (hue shift, colour pulse, debug overlay, canvas order, camera-facing label) and the
// world manager's small utilities (speedometer, skinned-mesh switch, sushi-bar test).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "ControlsFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizeUI.h"
#include "game/core/SoundManager.h"
#include "game/ui/ButtonAdsPlay.h"
#include "game/ui/CanvasObjRotate.h"
#include "game/ui/CanvasSortNum.h"
#include "game/ui/CanvasUIRedrawManager.h"
#include "game/ui/DebugDVisible.h"
#include "game/ui/UIAnimation.h"
#include "game/ui/UIHue.h"

namespace {

using controls_test::ControlsTest;
using game::SystemManager;

// A position and whether it should count as inside the sushi bar.
struct PlaceCase {
    float x, y, z;
    bool inside;
};

TEST_F(ControlsTest, TheSushiBarHoldsTheLastFramesPositionInEitherBoxBoundsIncluded) {
    const PlaceCase cases[] = {
        {104.2f, 1, -22, true},      // in both boxes
        {106, 1, -29, false},        // second box's x, outside its z range
        {106, 1, -27, true},         // second box only
        {93.57f, 0, -30.54f, true},  // the first box's corner
        {100, 3.36f, -25, false},    // above the ceiling
        {100, -0.01f, -25, false},   // below the floor
        {107.2f, 1, -25, false},
    };
    for (const PlaceCase& c : cases) {
        // The check reads the position stored in the manager, not an object's transform, so
        // writing these three fields is enough and no frame has to pass before the call.
        sm->Mx = c.x;
        sm->My = c.y;
        sm->Mz = c.z;
        EXPECT_EQ(sm->InSusiya(), c.inside) << c.x << ", " << c.y << ", " << c.z;
    }
}

TEST_F(ControlsTest, TheSkinnedMeshSwitchStopsAtTheFirstEmptySlot) {
    Frames();  // the world manager's start collects the played body's meshes; the test sets its own
    engine::GameObject* body = engine_.CreateGameObject("Body");
    auto* first = body->AddComponent<engine::SkinnedMeshRenderer>();
    auto* second = engine_.CreateGameObject("Hair")->AddComponent<engine::SkinnedMeshRenderer>();
    auto* late = engine_.CreateGameObject("Late")->AddComponent<engine::SkinnedMeshRenderer>();
    // Fills the fixed number of slots with null first. Slots 0, 1 and 3 are then set, which leaves
    // a gap at slot 2.
    sm->m_SkinnedMeshRenderers.assign(SystemManager::kSkinnedSlots, nullptr);
    sm->m_SkinnedMeshRenderers[0] = first;
    sm->m_SkinnedMeshRenderers[1] = second;
    // Lies behind the gap. The walk goes 0, 1, then meets the empty slot 2 and ends, so this
    // renderer keeps its flag off although it is alive.
    sm->m_SkinnedMeshRenderers[3] = late;
    sm->SkinnedMeshRendererVisible(true);
    EXPECT_TRUE(first->updateWhenOffscreen);
    EXPECT_TRUE(second->updateWhenOffscreen);
    EXPECT_FALSE(late->updateWhenOffscreen);

    // A destroyed renderer is an empty slot too.
    engine_.Destroy(&second->gameObject());
    // Lets the destruction take effect, so that slot 1 reads as empty in the next call. The walk
    // then handles slot 0 and ends at slot 1.
    Frames();
    sm->SkinnedMeshRendererVisible(false);
    EXPECT_FALSE(first->updateWhenOffscreen);
}

// The meter starts hidden and its text starts at 87, a reading left from an earlier drive, so both
// the showing and the reset to 0 can be seen. The same call also sets and clears the driving flag,
// which is why DriveModeNow is checked along with the meter.
TEST_F(ControlsTest, TheSpeedometerShowsFromZeroWhileDriving) {
    engine::GameObject* meter = engine_.CreateGameObject("CanvasCarSpeed");
    meter->SetActive(false);
    auto* text = engine_.CreateGameObject("CarSpeedText")->AddComponent<engine::Text>();
    text->text = "87";
    sm->m_CanvasCarSpeed = meter;
    sm->m_CanvasCarSpeedText = text;
    sm->ShowCarSpeed(true);
    EXPECT_TRUE(meter->activeSelf());
    EXPECT_EQ(text->text, "0");
    EXPECT_TRUE(sm->DriveModeNow);
    sm->ShowCarSpeed(false);
    EXPECT_FALSE(meter->activeSelf());
    EXPECT_FALSE(sm->DriveModeNow);

    engine::GameObject* chara = engine_.CreateGameObject("Student");
    sm->CharacterUnVisible(chara);
    EXPECT_FALSE(chara->activeSelf());
    // A null character is accepted and there is nothing to hide.
    sm->CharacterUnVisible(nullptr);
}

// The sum is reduced by whole turns of 360 and is not moved into the range from 0 to 360. So 350 +
// 20 = 370 becomes 10, -350 - 20 = -370 becomes -10, and 10 - 30 stays at -20 rather than becoming
// 340. Code that reads the hue must expect negative values.
TEST(UIHueTest, AHueChangeKeepsTheSignOfTheSum) {
    engine::Engine engine;
    auto* hue = engine.CreateGameObject("Hue")->AddComponent<game::UIHue>();
    struct Case {
        float from, by, to;
    };
    for (const Case& c : {Case{10, -30, -20}, Case{350, 20, 10}, Case{-350, -20, -10}, Case{0, 720, 0}}) {
        hue->hue = c.from;
        hue->ChangeHue(c.by);
        EXPECT_FLOAT_EQ(hue->hue, c.to) << c.from << " + " << c.by;
    }
}

TEST(UIHueTest, AnImageWithoutAHueMaterialGetsTheHsvShaderAndItsOwnKeepsIt) {
    engine::Engine engine;
    engine::RenderSystem* render = engine.system<engine::RenderSystem>();
    ASSERT_NE(render, nullptr);
    auto plain = std::make_shared<engine::Material>("PlainUI", "UI/Default");
    auto tinted = std::make_shared<engine::Material>("TintUI", game::UIHue::kHueShader);
    // Setting the value gives this material the _Hue property, which PlainUI lacks. That
    // difference separates the image that keeps its material from those that get another.
    tinted->SetFloat("_Hue", 0);
    render->RegisterMaterial(plain);
    render->RegisterMaterial(tinted);

    struct Case {
        const char* material;
        bool keeps;
    };
    // Covers an image with no material name, one whose material has no hue, and one that is ready
    // for it. The first two must end up naming a different material and the third must keep its
    // own.
    for (const Case& c : {Case{"", false}, Case{"PlainUI", false}, Case{"TintUI", true}}) {
        engine::GameObject* go = engine.CreateGameObject("Image");
        auto* img = go->AddComponent<engine::Image>();
        img->material = c.material;
        auto* hue = go->AddComponent<game::UIHue>();
        hue->hue = 42;
        engine.StepFrames(1);
        EXPECT_EQ(img->material == c.material, c.keeps) << c.material;
        // Looked up after the frame, because the widget may have changed the name in img->material
        // by then.
        const std::shared_ptr<engine::Material> used = engine::Material::Shared(img->material);
        EXPECT_FLOAT_EQ(used->GetFloat("_Hue"), 42) << c.material;
        if (!c.keeps) {
            EXPECT_EQ(used->shader(), "Custom/HsvUI");
        }
        // The material fetched above is read again after the change, so the widget has to go on
        // writing to that same one: 42 + 10 gives 52.
        hue->ChangeHue(10);
        engine.StepFrames(1);
        EXPECT_FLOAT_EQ(used->GetFloat("_Hue"), 52) << "written every frame";
    }
    // The material is shared by name, so a hue written into it would reach other images that use
    // it.
    EXPECT_FALSE(plain->HasProperty("_Hue")) << "a material without the value is left alone";
}

// The pulse counts down its loop field, one per frame. From 3, two frames leave 1 and the pulse
// still runs; the third brings it to the end, where it clears ColorAnime and disables itself. The
// count has to be set before the start call, since the start does not take it from its arguments.
TEST(UIAnimationTest, APulseNotesTheColourAndEndsAfterItsFrames) {
    engine::Engine engine;
    engine::GameObject* go = engine.CreateGameObject("Flag");
    go->AddComponent<engine::Image>()->color = {0.5f, 0.25f, 1, 0.75f};
    auto* pulse = go->AddComponent<game::UIAnimation>();
    // Disabled beforehand, so that the enabled state checked below must come from the start call.
    pulse->setEnabled(false);
    pulse->loop = 3;
    pulse->ColorAnimeStart(1, 0, 0, 1, 2, 99);
    EXPECT_TRUE(pulse->enabled());
    EXPECT_TRUE(pulse->ColorAnime);
    // The start copies the image's present colour into the component; green 0.25 and alpha 0.75
    // stand for the four channels here.
    EXPECT_FLOAT_EQ(pulse->gm, 0.25f);
    EXPECT_FLOAT_EQ(pulse->am, 0.75f);
    engine.StepFrames(2);
    EXPECT_TRUE(pulse->enabled());
    EXPECT_EQ(pulse->loop, 1) << "the length given to the start is not used";
    engine.StepFrames(1);
    EXPECT_FALSE(pulse->ColorAnime);
    EXPECT_FALSE(pulse->enabled());

    // Started with no frames left, the pulse ends on its first frame.
    pulse->loop = 0;
    // A count of zero must not leave the pulse running: one frame is enough to switch it off.
    pulse->ColorAnimeStart(0, 0, 0, 0, 0, 0);
    engine.StepFrames(1);
    EXPECT_FALSE(pulse->enabled());
}

TEST(DebugDVisibleTest, TheOverlayShowsOnlyWhileLoggingIsOn) {
    engine::Engine engine;
    engine::GameObject* soundObj = engine.CreateGameObject("SoundManager");
    auto* mixer = soundObj->AddComponent<engine::AudioMixer>();
    mixer->parameters = {{"BGMVolume", 0}, {"SEVolume", 0}, {"VoiceVolume", 0}};
    auto* sound = soundObj->AddComponent<game::SoundManager>();
    sound->m_AudioMixer = engine::Ref<engine::AudioMixer>(mixer);
    sound->LogON = true;
    engine::GameObject* overlay = engine.CreateGameObject("DebugD");
    overlay->AddComponent<game::DebugDVisible>();
    engine.StepFrames(2);
    EXPECT_TRUE(overlay->activeSelf());
    // The switch is read while the overlay is running, so turning logging off hides the object
    // within one frame and needs no call to the overlay.
    sound->LogON = false;
    engine.StepFrames(1);
    EXPECT_FALSE(overlay->activeSelf());
}

// The label sits at the origin. With the camera at (0, 0, 10) its forward axis must point along
// +z, and after the camera moves to (10, 0, 0) along +x, so the label is turned again as frames
// pass and not just at the start. The canvas order is checked after the first frame, since it is
// set when the component starts.
TEST(CanvasWidgetsTest, TheSortOrderIsSetAtStartAndTheLabelFacesTheCamera) {
    engine::Engine engine;
    engine::GameObject* panel = engine.CreateGameObject("Panel");
    auto* canvas = panel->AddComponent<engine::Canvas>();
    panel->AddComponent<game::CanvasSortNum>();

    engine::GameObject* camObj = engine.CreateGameObject("Main Camera");
    camObj->setTag(engine::Camera::kMainCameraTag);
    camObj->AddComponent<engine::Camera>();
    camObj->transform().setPosition({0, 0, 10});
    engine::GameObject* label = engine.CreateGameObject("Label");
    label->AddComponent<engine::RectTransform>();
    label->AddComponent<game::CanvasObjRotate>();
    engine.StepFrames(1);
    EXPECT_EQ(canvas->sortingOrder, 2);
    const engine::Vec3 facing = label->transform().forward();
    EXPECT_NEAR(facing.z, 1, 1e-4);

    camObj->transform().setPosition({10, 0, 0});
    engine.StepFrames(1);
    EXPECT_NEAR(label->transform().forward().x, 1, 1e-4);
}

TEST(CanvasWidgetsTest, TheLanguageRedrawSwitchesEveryEntryStillThereInOrder) {
    engine::Engine engine;
    // The object is kept inactive until the type and both strings are filled in, so the component
    // comes up with its fields complete.
    auto make = [&engine](const char* name) {
        engine::GameObject* go = engine.CreateGameObject(name);
        go->SetActive(false);
        auto* text = go->AddComponent<engine::Text>();
        auto* ui = go->AddComponent<game::LocalizeUI>();
        ui->uiType = game::LocalizeUI::UiType::Text;
        ui->strEng = std::string(name) + " en";
        ui->strJp = std::string(name) + " jp";
        go->SetActive(true);
        return std::make_pair(text, ui);
    };
    auto [textA, uiA] = make("A");
    auto [textB, uiB] = make("B");
    auto* redraw = engine.CreateGameObject("Redraw")->AddComponent<game::CanvasUIRedrawManager>();
    EXPECT_EQ(game::CanvasUIRedrawManager::Instance(), redraw);
    redraw->LocalizeUI = {uiA, uiB};
    // Overwrites whatever the entries wrote when they came up, so a correct text below can come
    // only from the redraw.
    textA->text = "stale";
    textB->text = "stale";
    // Removes the first entry, which leaves a dead one at the front of the list. The redraw has to
    // pass over it and still reach B.
    engine.Destroy(&uiA->gameObject());
    engine.StepFrames(1);
    redraw->RedrawUILocalize();
    // The language in force is not fixed by this test, so the expected string is chosen by asking
    // the entry itself.
    EXPECT_EQ(textB->text, uiB->IsEnglish() ? "B en" : "B jp");
}

TEST(CanvasWidgetsTest, TheAdMarkFollowsItsSwitchAndAButtonWithoutOneIsLeftAlone) {
    engine::Engine engine;
    auto* button = engine.CreateGameObject("UnlockButton")->AddComponent<game::ButtonAdsPlay>();
    // No mark has been assigned yet, so this call must do nothing. The mark is then attached, and
    // the same method hides and shows it.
    button->SetPlayMark(true);
    engine::GameObject* mark = engine.CreateGameObject("PlayMark");
    button->PlayMark = mark;
    button->SetPlayMark(false);
    EXPECT_FALSE(mark->activeSelf());
    button->SetPlayMark(true);
    EXPECT_TRUE(mark->activeSelf());
}

}  // namespace
