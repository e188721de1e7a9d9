// The touch rig and device input, read from the frame's snapshot.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/ScriptCommands.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/input/PlayerInput.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchInput.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchInput;

// Checks how touch, key, axis and tilt input travels from a setter, a runner command or a rig
// component to the values a script reads. Each test gets its own engine and small rig. Most write
// input, call Step to publish it into the frame's snapshot, and only then read, so a read before
// Step still shows the previous frame. Axis scales, a component's enabled flag and the screen
// resolution call are the exceptions that act without a Step.
class TouchInputTest : public ::testing::Test {
protected:
    // The runner's commands reach only what a rig carries: two buttons (one hidden) and a look stick.
    TouchInputTest() {
        for (const char* name : {"Fire", "Jump"}) {
            engine::GameObject* go = engine_.CreateGameObject(std::string(name) + " Button");
            go->AddComponent<engine::TouchButton>()->buttonName = name;
            // Jump is inactive so that the press and release commands are shown to find hidden
            // buttons too.
            if (std::string(name) == "Jump") go->SetActive(false);
        }
        // The stick's two axis names are replaced here, which is why the axis command accepts
        // "Mouse X" but refuses "Horizontal" on this rig.
        auto* look = engine_.CreateGameObject("Look Stick")->AddComponent<engine::Joystick>();
        look->horizontalAxisName = "Mouse X";
        look->verticalAxisName = "Mouse Y";
    }

    // Returns the command's error text, empty on success. An unknown command also yields text, so
    // a check against "" fails with a readable message instead of calling through null. What the
    // command writes to out is dropped.
    std::string Run(const char* name, std::vector<std::string> args) {
        const engine::ScriptCommand* cmd = engine::FindScriptCommand(name);
        if (!cmd) return std::string("no command ") + name;
        std::string out;
        return (*cmd)(args, out);
    }
    struct Read {
        bool down, held, up;
        // Lets one EXPECT_EQ compare down, held and up together, so a wrong combination cannot
        // slip by.
        bool operator==(const Read&) const = default;
    };
    static Read Fire() {
        return {TouchInput::GetButtonDown("Fire"), TouchInput::GetButton("Fire"), TouchInput::GetButtonUp("Fire")};
    }

    engine::Engine engine_;
};

TEST_F(TouchInputTest, DownAndUpReadTrueForExactlyOneFrame) {
    TouchInput::SetButtonDown("Fire");
    EXPECT_EQ(Fire(), (Read{false, false, false})) << "nothing changes before the next frame";
    engine_.Step(0.1f);
    EXPECT_EQ(Fire(), (Read{true, true, false}));
    engine_.Step(0.1f);
    EXPECT_EQ(Fire(), (Read{false, true, false}));
    TouchInput::SetButtonDown("Fire");  // pressing a held button again changes nothing
    engine_.Step(0.1f);
    EXPECT_EQ(Fire(), (Read{false, true, false}));
    TouchInput::SetButtonUp("Fire");
    engine_.Step(0.1f);
    EXPECT_EQ(Fire(), (Read{false, false, true}));
    engine_.Step(0.1f);
    EXPECT_EQ(Fire(), (Read{false, false, false}));
}

TEST_F(TouchInputTest, TapBetweenTwoFramesIsOneFrameDownThenOneFrameUp) {
    TouchInput::SetButtonDown("Fire");
    // Both edges arrive before one Step. The release must wait a frame, or the press would be lost
    // to scripts that read once per frame.
    TouchInput::SetButtonUp("Fire");
    engine_.Step(0.1f);
    EXPECT_EQ(Fire(), (Read{true, true, false}));
    engine_.Step(0.1f);
    EXPECT_EQ(Fire(), (Read{false, false, true}));
    engine_.Step(0.1f);
    EXPECT_EQ(Fire(), (Read{false, false, false}));
}

TEST_F(TouchInputTest, UnknownNamesReadReleasedAndZero) {
    engine_.Step(0.1f);
    EXPECT_FALSE(TouchInput::GetButton("Nothing"));
    EXPECT_FALSE(TouchInput::GetButtonUp("Nothing"));
    EXPECT_EQ(TouchInput::GetAxis("Nothing"), 0);
    EXPECT_EQ(TouchInput::AxisScale("Nothing"), 1);
    TouchInput::SetButtonUp("Nothing");  // a release of a button never pressed is harmless
    engine_.Step(0.1f);
    EXPECT_FALSE(TouchInput::GetButtonUp("Nothing"));
}

TEST_F(TouchInputTest, HoldReleasesAfterItsRealTime) {
    // Half a second at 0.1 s per step reads as held on frames 1 to 4 and as released on the fifth,
    // with the down edge on frame 1 alone.
    ASSERT_EQ(Run("hold", {"Fire", "0.5"}), "");
    engine::Time::setTimeScale(0);  // holds count real time
    for (int i = 1; i <= 4; ++i) {
        engine_.Step(0.1f);
        EXPECT_TRUE(TouchInput::GetButton("Fire")) << "frame " << i;
        EXPECT_EQ(TouchInput::GetButtonDown("Fire"), i == 1) << "frame " << i;
    }
    engine_.Step(0.1f);
    EXPECT_EQ(Fire(), (Read{false, false, true}));
}

TEST_F(TouchInputTest, PressAndReleaseCommands) {
    ASSERT_EQ(Run("press", {"Jump"}), "");
    engine_.Step(0.1f);
    EXPECT_TRUE(TouchInput::GetButtonDown("Jump"));
    // Unlike hold, press has no duration: the button stays down through these ten further frames
    // until release is run.
    engine_.StepFrames(10, 0.1f);
    EXPECT_TRUE(TouchInput::GetButton("Jump"));
    ASSERT_EQ(Run("release", {"Jump"}), "");
    engine_.Step(0.1f);
    EXPECT_TRUE(TouchInput::GetButtonUp("Jump"));
}

TEST_F(TouchInputTest, AxisReadsValueTimesItsScale) {
    TouchInput::SetAxisScale("Mouse X", 0.14f);
    TouchInput::SetAxisScale("Mouse Y", 0.1f);
    ASSERT_EQ(Run("axis", {"Mouse X", "2"}), "");
    ASSERT_EQ(Run("axis", {"Mouse Y", "-1"}), "");
    EXPECT_EQ(TouchInput::GetAxis("Mouse X"), 0) << "the new value shows from the next frame";
    engine_.Step(0.1f);
    // The scale is multiplied in by GetAxis, 2 * 0.14 = 0.28, while GetAxisRaw returns the stored
    // 2.
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse X"), 0.28f);
    EXPECT_FLOAT_EQ(TouchInput::GetAxisRaw("Mouse X"), 2);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse Y"), -0.1f);
    // No Step comes between this and the next read: the stored 2 is simply multiplied by 0.1
    // instead.
    TouchInput::SetAxisScale("Mouse X", 0.1f);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse X"), 0.2f) << "a new scale applies at once";
    engine_.Step(0.1f);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse X"), 0.2f) << "an axis keeps its value";
}

TEST_F(TouchInputTest, CommandsRefuseBadArguments) {
    struct Case {
        const char* command;
        std::vector<std::string> args;
    };
    // The rows cover wrong argument counts, text that is not wholly a number ("1.5x"), a negative
    // hold time, non-finite values, an unknown key and names the rig lacks. 1e39 is a valid
    // decimal but exceeds the float range, which ends near 3.4e38.
    const Case cases[] = {
        {"press", {}},
        {"press", {"A", "B"}},
        {"hold", {"Fire"}},
        {"hold", {"Fire", "x"}},
        {"hold", {"Fire", "-1"}},
        {"axis", {"Horizontal"}},
        {"axis", {"H", "1.5x"}},
        {"key", {"F13"}},
        {"key", {}},
        {"tilt", {"0", "0"}},
        {"tilt", {"0", "nan", "1"}},
        {"release", {}},
        {"press", {"NoSuch"}},
        {"release", {"NoSuch"}},
        {"hold", {"NoSuch", "1"}},
        {"axis", {"NoSuch", "1"}},
        {"hold", {"Fire", "inf"}},
        {"axis", {"Mouse X", "1e39"}},
    };
    for (const Case& c : cases) {
        EXPECT_NE(Run(c.command, c.args), "") << c.command << " " << c.args.size();
    }
    EXPECT_EQ(Run("press", {"NoSuch"}), "no touch button of the loaded scenes is named \"NoSuch\"");
    EXPECT_EQ(Run("axis", {"Horizontal", "1"}), "no stick of the loaded scenes feeds an axis named \"Horizontal\"");
    // Input shows up only after a Step, so one is taken before checking that the refused commands
    // left nothing pending.
    engine_.Step(0.1f);
    EXPECT_FALSE(TouchInput::GetButton("Fire"));
    EXPECT_EQ(TouchInput::GetAxis("H"), 0);
}

TEST_F(TouchInputTest, KeysTapAndFeedTheKeyboardAxes) {
    // The key command is a whole tap: it queues the press and the release together, and they
    // surface on successive frames as down, then up.
    ASSERT_EQ(Run("key", {"Escape"}), "");
    engine_.Step(0.1f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
    engine_.Step(0.1f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

    // RightArrow drives Horizontal to +1, S drives Vertical to -1, and Space answers to the button
    // name "Jump".
    Input::PressKey(KeyCode::RightArrow);
    Input::PressKey(KeyCode::S);
    Input::PressKey(KeyCode::Space);
    engine_.Step(0.1f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
    EXPECT_EQ(Input::GetAxis("Vertical"), -1);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // RightArrow is still held, so A's -1 is added to its +1 and gives 0. Space is also still
    // down, which keeps Jump held below.
    Input::PressKey(KeyCode::A);  // both directions cancel
    engine_.Step(0.1f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButton("Fire1"));
}

TEST_F(TouchInputTest, TiltSetsTheAccelerationFromTheNextFrame) {
    EXPECT_EQ(Input::acceleration(), engine::Vec3(0, 0, -1)) << "a phone lying flat";
    ASSERT_EQ(Run("tilt", {"0.5", "-0.25", "-0.8"}), "");
    engine_.Step(0.1f);
    EXPECT_EQ(Input::acceleration(), engine::Vec3(0.5f, -0.25f, -0.8f));
}

TEST_F(TouchInputTest, BodyInputComponentSwitchedOffHearsNothing) {
    auto* body = engine_.CreateGameObject("Body")->AddComponent<engine::PlayerInput>();
    // The values are set directly because the rig has no stick for "Horizontal", so the axis
    // command would refuse it.
    TouchInput::SetButtonDown("Jump");
    TouchInput::SetAxis("Horizontal", 0.5f);
    engine_.Step(0.1f);
    EXPECT_TRUE(body->GetButtonDown("Jump"));
    EXPECT_FLOAT_EQ(body->GetAxis("Horizontal"), 0.5f);
    // Disabling acts on the very next read. Nothing is released and no frame passes, so the zeros
    // come from the component and not from the input state.
    body->setEnabled(false);
    EXPECT_FALSE(body->GetButtonDown("Jump"));
    EXPECT_FALSE(body->GetButton("Jump"));
    EXPECT_EQ(body->GetAxis("Horizontal"), 0);
}

TEST_F(TouchInputTest, JoystickFeedsItsAxesWithinTheUnitCircleAndCentresWhenHidden) {
    engine::GameObject* go = engine_.CreateGameObject("MoveStick");
    auto* stick = go->AddComponent<engine::Joystick>();
    // The vector (3, 4) has length 5 and is scaled back to length 1, giving 0.6 and 0.8. The axis
    // names are the component's defaults, as none are set here.
    stick->SetInput({3, 4});
    engine_.Step(0.1f);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), 0.6f);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Vertical"), 0.8f);
    // Hiding the stick must zero both axes by the next frame; otherwise the last push would
    // persist, since an axis keeps its value.
    go->SetActive(false);
    engine_.Step(0.1f);
    EXPECT_EQ(TouchInput::GetAxis("Horizontal"), 0);
    EXPECT_EQ(TouchInput::GetAxis("Vertical"), 0);
}

TEST_F(TouchInputTest, TouchButtonHiddenWhilePressedLetsGo) {
    engine::GameObject* go = engine_.CreateGameObject("Touch_ButtonFire");
    auto* button = go->AddComponent<engine::TouchButton>();
    button->buttonName = "Fire";
    // Invokes the press handler by its method name, with no pointer event involved.
    engine_.CallMethod(*button, "SetDownState");
    engine_.Step(0.1f);
    EXPECT_TRUE(TouchInput::GetButtonDown("Fire"));
    // No release is ever sent. Deactivation itself has to produce the up edge and clear the
    // button's own pressed state, or Fire would stay held.
    go->SetActive(false);
    engine_.Step(0.1f);
    EXPECT_TRUE(TouchInput::GetButtonUp("Fire"));
    EXPECT_FALSE(button->pressed());
}

TEST_F(TouchInputTest, ScreenResolutionGoesToThePluggedInScreen) {
    // Static storage lets the lambda below write these without capturing anything.
    static int w = 0, h = 0;
    static bool full = false;
    // The sink is shared by the whole program, so the previous one is kept and put back right
    // after the call.
    auto saved = TouchInput::screenResolutionSink;
    TouchInput::screenResolutionSink = [](int width, int height, bool fullScreen) {
        w = width;
        h = height;
        full = fullScreen;
    };
    TouchInput::SetScreenResolution(1280, 720, true);
    TouchInput::screenResolutionSink = saved;
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_TRUE(full);
}

}  // namespace
