// The touch-control button sets by the player's state, the look control and its speed, the
// operation canvas, the HUD home positions and the hair and cloth physics switch.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "ControlsFixture.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/charamake/SpringManager.h"
#include "game/charamake/YureManager.h"
#include "game/core/SystemSettingManager.h"

namespace {

using controls_test::Control;
using controls_test::ControlsTest;
using controls_test::SetControls;
using game::SystemManager;

// The order matters: a value is cast to a number and used as the column in the table below, so
// Adventure is column 0 and Die is column 4. A new set needs a new value here and a character at
// the same place in each row.
enum class Set { Adventure, Swim, Dive, Car, Die };

// What each set does, per control: '+' shown, '-' hidden, '=' left as it was. Columns: Adventure,
// Swim, Dive, Car, Die. The look rows are for the trackpad (the stick is not chosen).
const std::map<std::string, std::string> kExpected = {
    {"Touch_MoveJoyStick", "+==--"},     {"Touch_LookTrackpad", "+==+-"},    {"Touch_LookJoyStick", "-==--"},
    {"Touch_ButtonFire", "+----"},       {"Touch_ButtonZoom", "+----"},      {"Touch_ButtonJump", "+----"},
    {"Touch_ButtonAction", "++++-"},     {"Touch_ButtonCrouch", "=----"},    {"Touch_ButtonThrow", "-----"},
    {"Touch_ButtonReload", "-----"},     {"Touch_ButtonJetPack", "+----"},   {"Touch_ButtonDive", "-+-=="},
    {"Touch_ButtonWeaponR", "+----"},    {"Touch_WheelControll", "-==+="},   {"Touch_ButtonGasPedal", "-==+="},
    {"Touch_ButtonBrakePedal", "-==+="}, {"Touch_CarCameraChange", "-==+="}, {"RigCanvas_RightHandWeapon", "+==--"},
    {"Touch_ButtonSiren", "-==+="},      {"Touch_CarLight", "-===="},        {"Touch_WaterJet", "-===="},
};

// Turns a set's value into the manager call that applies it, so that the parameterised test can
// treat the five alike.
void Apply(SystemManager& sm, Set set) {
    switch (set) {
        case Set::Adventure:
            sm.Touch_ChangeButtonVisible_Adventure();
            break;
        case Set::Swim:
            sm.Touch_ChangeButtonVisible_Swim();
            break;
        case Set::Dive:
            sm.Touch_ChangeButtonVisible_Dive();
            break;
        case Set::Car:
            sm.Touch_ChangeButtonVisible_Car();
            break;
        case Set::Die:
            sm.Touch_HideButtonOnDie();
            break;
    }
}

// One parameter of the test: the set, and the name used both in failure messages and as the suffix
// of the test's name.
struct SetCase {
    Set set;
    const char* name;
};

// Joins the controls fixture to the parameter interface, so each set gets its own fixture and
// starts with a new engine.
class ButtonSetTest : public ControlsTest, public ::testing::WithParamInterface<SetCase> {};

// Each set is applied once from every control shown and once from every control hidden, so a
// control the set leaves alone shows up as kept either way. (From all hidden the diving set is
// taken as already up; that case has its own test.)
TEST_P(ButtonSetTest, EachControlIsShownHiddenOrKeptAsTheSetSays) {
    const SetCase c = GetParam();
    const size_t column = static_cast<size_t>(c.set);
    for (bool start : {true, false}) {
        // With the fire and dive buttons both hidden the diving set returns early, so the '+' in
        // its column could not be met from this start.
        if (c.set == Set::Dive && !start) continue;
        SetAll(start);
        Apply(*sm, c.set);
        for (const auto& [name, field] : SetControls()) {
            auto row = kExpected.find(name);
            // A control without a row, such as Touch_ButtonHelp, is expected to be left alone by
            // the sets. For one with a row the set's column is read: Touch_ButtonDive is "-+-==",
            // so Swim, column 1, gives '+' and the button must be shown from either start.
            const char want = row == kExpected.end() ? '=' : row->second[column];
            // '=' expects the starting state, so it is true in the first pass and false in the
            // second. Otherwise the answer is the same in both passes.
            const bool expected = want == '=' ? start : want == '+';
            EXPECT_EQ(Shown(field), expected) << c.name << " from all " << (start ? "shown" : "hidden") << ": " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EverySet, ButtonSetTest,
                         ::testing::Values(SetCase{Set::Adventure, "Adventure"}, SetCase{Set::Swim, "Swim"},
                                           SetCase{Set::Dive, "Dive"}, SetCase{Set::Car, "Car"},
                                           SetCase{Set::Die, "Die"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, TheSwimmingAndDivingSetsAppliedAgainChangeNothing) {
    SetAll(true);
    sm->Touch_ChangeButtonVisible_Swim();
    // Zoom serves as a marker. The swimming set hides it, so if it is still shown after the second
    // call, that call stopped before touching the controls.
    Obj(&SystemManager::Touch_ButtonZoom)->SetActive(true);
    sm->Touch_ChangeButtonVisible_Swim();
    EXPECT_TRUE(Shown(&SystemManager::Touch_ButtonZoom)) << "the swimming set is already up";
    EXPECT_TRUE(Shown(&SystemManager::Touch_ButtonDive));

    // Swimming to diving still applies: the dive button was shown.
    sm->Touch_ChangeButtonVisible_Dive();
    EXPECT_FALSE(Shown(&SystemManager::Touch_ButtonZoom));
    EXPECT_FALSE(Shown(&SystemManager::Touch_ButtonDive));
    // Two markers this time, both set against what diving does: it hides zoom and shows action. If
    // both survive the repeated call, the set was not applied again.
    Obj(&SystemManager::Touch_ButtonZoom)->SetActive(true);
    Obj(&SystemManager::Touch_ButtonAction)->SetActive(false);
    sm->Touch_ChangeButtonVisible_Dive();
    EXPECT_TRUE(Shown(&SystemManager::Touch_ButtonZoom)) << "the diving set is already up";
    EXPECT_FALSE(Shown(&SystemManager::Touch_ButtonAction));
}

// The three fields are emptied before any set runs. The walking set must still reach the jump
// button, which shows that a missing control is passed over and does not end the work.
TEST_F(ControlsTest, TheSetsSkipControlsTheSceneDoesNotHave) {
    sm->Touch_ButtonFire = nullptr;
    sm->Touch_LookJoyStick = nullptr;
    sm->RigCanvas_RightHandWeapon = nullptr;
    SetAll(false);
    sm->Touch_ChangeButtonVisible_Adventure();
    EXPECT_TRUE(Shown(&SystemManager::Touch_ButtonJump));
    // A missing fire button counts as hidden: with the dive button hidden too, diving is up.
    sm->Touch_ChangeButtonVisible_Dive();
    EXPECT_TRUE(Shown(&SystemManager::Touch_ButtonJump));
    sm->Touch_ChangeButtonVisible_Swim();
    EXPECT_FALSE(Shown(&SystemManager::Touch_ButtonJump));
}

TEST_F(ControlsTest, WithTheStickChosenTheWalkingAndDrivingSetsShowTheStickNotTheTrackpad) {
    sm->Touch_LookJoyStickON = true;
    SetAll(false);
    sm->Touch_ChangeButtonVisible_Adventure();
    EXPECT_TRUE(Shown(&SystemManager::Touch_LookJoyStick));
    EXPECT_FALSE(Shown(&SystemManager::Touch_LookTrackpad));
    // Death hides both look controls, so the stick seen after the driving set was shown by that
    // set and not left over from walking.
    sm->Touch_HideButtonOnDie();
    sm->Touch_ChangeButtonVisible_Car();
    EXPECT_TRUE(Shown(&SystemManager::Touch_LookJoyStick));
    EXPECT_FALSE(Shown(&SystemManager::Touch_LookTrackpad));
}

// Choosing a look control does three things at once: it shows that control and hides the other,
// loads the speed that belongs to it, and passes the speed on. The stick uses 0.1 and 0.05, the
// trackpad 0.14 and 0.1.
TEST_F(ControlsTest, ChoosingTheLookControlShowsItAgainAfterDeathAndSetsItsSpeed) {
    auto* panel = engine_.CreateGameObject("CanvasSystemSetting")->AddComponent<game::SystemSettingManager>();
    // The settings panel gets its two text fields here, because the chosen speed is also written
    // out for the player.
    panel->CameraSpeedX = engine_.CreateGameObject("X")->AddComponent<engine::Text>();
    panel->CameraSpeedY = engine_.CreateGameObject("Y")->AddComponent<engine::Text>();
    SetAll(true);
    // Starts from the state after death, with both controls hidden, so the choice has to bring one
    // back and not merely swap a visible pair.
    sm->Touch_HideButtonOnDie();
    ASSERT_FALSE(Shown(&SystemManager::Touch_LookJoyStick));
    ASSERT_FALSE(Shown(&SystemManager::Touch_LookTrackpad));

    sm->Touch_LookJoySickONOFF(true);
    EXPECT_TRUE(sm->Touch_LookJoyStickON);
    EXPECT_TRUE(Shown(&SystemManager::Touch_LookJoyStick));
    EXPECT_FALSE(Shown(&SystemManager::Touch_LookTrackpad));
    // The same pair of speeds must reach three places: the input scales, the save data and the
    // panel's text. If one of them is missed, the settings shown or stored no longer match how the
    // camera moves.
    EXPECT_FLOAT_EQ(engine::TouchInput::AxisScale("Mouse X"), 0.1f);
    EXPECT_FLOAT_EQ(engine::TouchInput::AxisScale("Mouse Y"), 0.05f);
    EXPECT_FLOAT_EQ(save->CameraSpeedX, 0.1f);
    EXPECT_FLOAT_EQ(save->CameraSpeedY, 0.05f);
    EXPECT_EQ(panel->CameraSpeedX->text, "0.1");
    EXPECT_EQ(panel->CameraSpeedY->text, "0.05");

    sm->Touch_LookJoySickONOFF(false);
    EXPECT_FALSE(Shown(&SystemManager::Touch_LookJoyStick));
    EXPECT_TRUE(Shown(&SystemManager::Touch_LookTrackpad));
    EXPECT_FLOAT_EQ(engine::TouchInput::AxisScale("Mouse X"), 0.14f);
    EXPECT_FLOAT_EQ(engine::TouchInput::AxisScale("Mouse Y"), 0.1f);
    EXPECT_EQ(panel->CameraSpeedX->text, "0.14");
}

TEST_F(ControlsTest, TheLookSpeedScalesTheLookAxesAndABrokenSpeedIsRefused) {
    Frames();  // the world starts with the stored look control and its speed
    sm->CameraSpeedSet(0.2f, 0.3f);
    // The value read back is the raw axis times its scale: 0.5 * 0.2 = 0.1 for X and -1 * 0.3 =
    // -0.3 for Y, so the sign is kept.
    engine::TouchInput::SetAxis("Mouse X", 0.5f);
    engine::TouchInput::SetAxis("Mouse Y", -1.0f);
    Frames();
    EXPECT_FLOAT_EQ(engine::TouchInput::GetAxis("Mouse X"), 0.1f);
    EXPECT_FLOAT_EQ(engine::TouchInput::GetAxis("Mouse Y"), -0.3f);

    // One value that is not finite refuses the whole pair. The first call has a good Y and the
    // second a good X, yet the scales stay at 0.2 and 0.3 and the saved X speed stays as it was.
    sm->CameraSpeedSet(std::nanf(""), 0.5f);
    sm->CameraSpeedSet(0.5f, INFINITY);
    EXPECT_FLOAT_EQ(engine::TouchInput::AxisScale("Mouse X"), 0.2f);
    EXPECT_FLOAT_EQ(engine::TouchInput::AxisScale("Mouse Y"), 0.3f);
    EXPECT_FLOAT_EQ(save->CameraSpeedX, 0.2f);
    // The fixture's destructor restores the scales but not the axis values, so they are returned
    // to zero here and do not leak into later cases.
    engine::TouchInput::SetAxis("Mouse X", 0);
    engine::TouchInput::SetAxis("Mouse Y", 0);
}

TEST_F(ControlsTest, TheBuyAndCameraButtonsAndTheCanvasFollowTheirSwitches) {
    sm->Touch_ChangeButtonVisible_Buy(false);
    sm->Touch_ChangeButtonVisible_Camera(false);
    EXPECT_FALSE(Shown(&SystemManager::Touch_ButtonBuy));
    EXPECT_FALSE(Shown(&SystemManager::Touch_ButtonCamera));
    // Buy is turned on while camera stays off, which shows that the two switches do not affect
    // each other.
    sm->Touch_ChangeButtonVisible_Buy(true);
    EXPECT_TRUE(Shown(&SystemManager::Touch_ButtonBuy));
    EXPECT_FALSE(Shown(&SystemManager::Touch_ButtonCamera));

    sm->ShowTouchCanvas(false);
    EXPECT_FALSE(canvas->activeSelf());
    sm->ShowTouchCanvas(true);
    EXPECT_TRUE(canvas->activeSelf());
}

// The methods can be reached by their text names as well as by direct calls, so renaming one
// breaks such callers without a compile error. One set is run by name to prove that the call
// arrives; for the others it is enough that the type lists the name.
TEST_F(ControlsTest, TheSetsAreCallableByName) {
    SetAll(true);
    ASSERT_TRUE(engine_.CallMethod(*sm, "Touch_HideButtonOnDie"));
    EXPECT_FALSE(Shown(&SystemManager::Touch_MoveJoyStick));
    for (const char* name :
         {"Touch_ChangeButtonVisible_Adventure", "Touch_ChangeButtonVisible_Swim", "Touch_ChangeButtonVisible_Dive",
          "Touch_ChangeButtonVisible_Car", "Touch_ChangeButtonVisible_Buy", "Touch_ChangeButtonVisible_Camera",
          "Touch_LookActive", "Touch_LookJoySickONOFF", "ShowTouchCanvas", "Touch_SousaBugReset", "HairPhysicsONOFF"})
        EXPECT_NE(sm->type().findMethod(name), nullptr) << name;
}

// Three buttons are moved well away from home and given a wrong depth, then one reset must bring
// them back. The trophy button, for example, goes from (500, 500) at depth -3 to (169, -40) at
// depth 25.
TEST_F(ControlsTest, TheHomePositionsUndoTheDriftOfTheHudButtons) {
    struct Home {
        Control field;
        float x, y;
    };
    const Home homes[] = {{&SystemManager::Touch_ButtonTrophy, 169, -40},
                          {&SystemManager::Touch_ButtonTalk, -39.59961f, 264.2f},
                          {&SystemManager::Touch_ButtonFire, -142, 152}};
    for (const Home& h : homes) {
        // Just these three controls get a rectangle. The others stay plain objects, which the
        // reset must also cope with.
        auto* rect = Obj(h.field)->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = {500, 500};
        Obj(h.field)->transform().setLocalPosition({500, 500, -3});
    }
    sm->Touch_ButtonHelp = nullptr;  // a control the scene lacks is skipped
    sm->Touch_SousaBugReset();
    for (const Home& h : homes) {
        const auto* rect = Obj(h.field)->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(rect->anchoredPosition.x, h.x);
        EXPECT_FLOAT_EQ(rect->anchoredPosition.y, h.y);
        EXPECT_FLOAT_EQ(Obj(h.field)->transform().localPosition().z, 25);
    }
    // A control without a rectangle still gets its depth back.
    EXPECT_FLOAT_EQ(Obj(&SystemManager::Touch_ButtonJump)->transform().localPosition().z, 25);
}

// Hair and cloth physics: one sway-bone and two spring-bone managers, one of which has lost a bone.
class HairPhysicsTest : public ControlsTest {
protected:
    // The hair carries a sway manager and a spring manager that share bone A, and the skirt
    // carries a second spring manager with a bone that a test can destroy.
    HairPhysicsTest() {
        // The managers wake, note their rest pose and register when their objects come up.
        engine::GameObject* hair = engine_.CreateGameObject("Hair");
        engine::GameObject* skirt = engine_.CreateGameObject("Skirt");
        // Both objects stay inactive while the bones are assigned. Had the managers come up at
        // once, they would have noted a rest pose from empty lists.
        hair->SetActive(false);
        skirt->SetActive(false);
        boneA = engine_.CreateGameObject("BoneA");
        boneB = engine_.CreateGameObject("BoneB");
        lost = engine_.CreateGameObject("BoneLost");
        // Set before the hair comes up, so this 10 degree turn is recorded as bone A's rest pose
        // and is what switching off must restore.
        boneA->transform().setLocalRotation(engine::math::Euler({10, 0, 0}));
        sway = AddDisabled<game::Yuremono::YureManager>(hair);
        sway->yureBones = {&boneA->transform()};
        whole = AddDisabled<game::Fennick::SpringManager>(hair);
        whole->springBones = {&boneA->transform(), &boneB->transform()};
        broken = AddDisabled<game::Fennick::SpringManager>(skirt);
        broken->springBones = {&lost->transform()};
        hair->SetActive(true);
        skirt->SetActive(true);
    }

    // The component starts disabled, so a manager found enabled later was enabled by the physics
    // switch.
    template <typename T>
    T* AddDisabled(engine::GameObject* go) {
        T* c = go->AddComponent<T>();
        c->setEnabled(false);
        return c;
    }

    engine::GameObject *boneA = nullptr, *boneB = nullptr, *lost = nullptr;
    game::Yuremono::YureManager* sway = nullptr;
    game::Fennick::SpringManager *whole = nullptr, *broken = nullptr;
};

// The skirt and its manager are gone before the switch is used, so turning physics on has to pass
// over the dead entry and still enable the two managers on the hair.
TEST_F(HairPhysicsTest, OnEnablesEveryManagerStillThere) {
    engine_.Destroy(&broken->gameObject());
    Frames();
    sm->HairPhysicsONOFF(true);
    EXPECT_TRUE(sm->HairPhysics);
    EXPECT_TRUE(sway->enabled());
    EXPECT_TRUE(whole->enabled());
}

TEST_F(HairPhysicsTest, OffPutsWholeSpringsToRestAndLeavesAManagerThatLostABoneRunning) {
    sm->HairPhysicsONOFF(true);
    // Takes bone A away from its rest pose, so that the return to (10, 0, 0) can be seen.
    boneA->transform().setLocalRotation(engine::math::Euler({40, 5, 0}));
    // Leaves the skirt's manager alive with a bone that no longer exists. It has no whole pose to
    // go back to, so switching off leaves it enabled, while the complete manager is put to rest
    // and disabled.
    engine_.Destroy(lost);
    Frames();
    sm->HairPhysicsONOFF(false);
    EXPECT_FALSE(sm->HairPhysics);
    EXPECT_FALSE(whole->enabled());
    const engine::Vec3 rest = engine::math::EulerAngles(boneA->transform().localRotation());
    EXPECT_NEAR(rest.x, 10, 1e-3);
    EXPECT_NEAR(rest.y, 0, 1e-3);
    EXPECT_TRUE(broken->enabled()) << "a manager that has lost a bone keeps running";
    EXPECT_TRUE(sway->enabled()) << "the sway bones have nothing to stop";
}

TEST_F(HairPhysicsTest, ManagersOfAnEarlierWorldDropOutOfTheListWhenANewOneRegisters) {
    // The list is static, so a count of exactly two relies on the fixture having emptied it after
    // the case before.
    ASSERT_EQ(SystemManager::SpringManagers.size(), 2u);
    engine_.Destroy(&broken->gameObject());
    Frames();
    // Registering also clears out dead entries: two managers less the destroyed one, plus this
    // one, makes two again. Without that clearing the list would hold three and grow with each new
    // world.
    engine_.CreateGameObject("NewHair")->AddComponent<game::Fennick::SpringManager>();
    EXPECT_EQ(SystemManager::SpringManagers.size(), 2u);
}

}  // namespace
