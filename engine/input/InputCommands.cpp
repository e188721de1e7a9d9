// Runner commands that drive the touch rig and the device input.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/ScriptCommands.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchInput.h"

namespace engine {

namespace {

using Args = std::vector<std::string>;

InputSystem* System() {
    return Engine::Exists() ? Engine::Get().system<InputSystem>() : nullptr;
}

// The names the loaded scenes' touch rigs give their buttons and sticks (hidden ones count too): a name
// no part of the rig carries is a mistake in the script, which would otherwise press nothing at all.
bool RigHasButton(std::string_view name) {
    // Engine::Get() is called without an Exists() check: the commands come here only after
    // System() gave them a system, which means the engine is there.
    std::vector<TouchButton*> buttons;
    Engine::Get().FindObjectsOfType(buttons, true);
    return std::any_of(buttons.begin(), buttons.end(), [name](const TouchButton* b) { return b->buttonName == name; });
}

bool RigHasAxis(std::string_view name) {
    std::vector<Joystick*> sticks;
    Engine::Get().FindObjectsOfType(sticks, true);
    // One stick can match by either of its two names, so with a single default stick loaded both
    // "Horizontal" and "Vertical" are known.
    return std::any_of(sticks.begin(), sticks.end(), [name](const Joystick* j) {
        return j->horizontalAxisName == name || j->verticalAxisName == name;
    });
}

std::string UnknownButton(const std::string& name) {
    return "no touch button of the loaded scenes is named \"" + name + "\"";
}

// Returns an empty string on success and the error text otherwise, as the other commands here do.
std::string Press(const Args& args, std::string&) {
    if (args.size() != 1) return "usage: press NAME";
    InputSystem* s = System();
    if (!s) return "no input system";
    if (!RigHasButton(args[0])) return UnknownButton(args[0]);
    // This only queues the press: the button reads as down after the next frame begins and stays
    // held until something releases it.
    s->PressButton(args[0]);
    return {};
}

std::string Release(const Args& args, std::string&) {
    if (args.size() != 1) return "usage: release NAME";
    InputSystem* s = System();
    if (!s) return "no input system";
    if (!RigHasButton(args[0])) return UnknownButton(args[0]);
    // Releasing a button that is not pressed passes the name check and changes nothing.
    s->ReleaseButton(args[0]);
    return {};
}

std::string HoldCmd(const Args& args, std::string&) {
    float seconds = 0;
    // The order of the tests matters: the count guards the read of args[1], and seconds is
    // compared only after it has been parsed.
    if (args.size() != 2 || !ParseFinite(args[1], seconds) || seconds <= 0)
        return "usage: hold NAME SECONDS (seconds above 0)";
    InputSystem* s = System();
    if (!s) return "no input system";
    if (!RigHasButton(args[0])) return UnknownButton(args[0]);
    s->HoldButton(args[0], seconds);
    return {};
}

std::string AxisCmd(const Args& args, std::string&) {
    float value = 0;
    if (args.size() != 2 || !ParseFinite(args[1], value)) return "usage: axis NAME VALUE";
    InputSystem* s = System();
    if (!s) return "no input system";
    if (!RigHasAxis(args[0])) return "no stick of the loaded scenes feeds an axis named \"" + args[0] + "\"";
    // The value stays on the axis until something sets it again, a moved stick included. It is not
    // cut to -1..1, and GetAxis still multiplies it by the axis scale: 0.5 with a scale of 2 reads
    // 1.
    s->SetAxis(args[0], value);
    return {};
}

// A key taps: down in the next frame, up in the one after.
std::string KeyCmd(const Args& args, std::string&) {
    KeyCode key{};
    if (args.size() != 1) return "usage: key NAME";
    if (!KeyCodeFromName(args[0], key)) return "unknown key \"" + args[0] + "\"";
    InputSystem* s = System();
    if (!s) return "no input system";
    // Both calls land before the next snapshot. On an idle key the press brings the pending
    // changes to 1 and the release to 2, and each snapshot takes one of them.
    s->PressKey(key);
    s->ReleaseKey(key);
    return {};
}

std::string Tilt(const Args& args, std::string&) {
    Vec3 g{};
    // The numbers go into a local first, so a bad third number leaves the device's tilt as it was.
    if (args.size() != 3 || !ParseFinite(args[0], g.x) || !ParseFinite(args[1], g.y) || !ParseFinite(args[2], g.z))
        return "usage: tilt X Y Z (acceleration in g)";
    InputSystem* s = System();
    if (!s) return "no input system";
    s->SetAcceleration(g);
    return {};
}

}  // namespace

KV_REGISTER_COMMAND("press", "press NAME: presses a touch button until released", Press);
KV_REGISTER_COMMAND("release", "release NAME: releases a touch button", Release);
KV_REGISTER_COMMAND("hold", "hold NAME SECONDS: presses a touch button for that long (real time)", HoldCmd);
KV_REGISTER_COMMAND("axis", "axis NAME VALUE: sets a touch axis", AxisCmd);
KV_REGISTER_COMMAND("key", "key NAME: taps a keyboard key (Escape, Backspace, Tab, E, ...)", KeyCmd);
KV_REGISTER_COMMAND("tilt", "tilt X Y Z: sets the device acceleration in g", Tilt);

}  // namespace engine

namespace engine {

namespace {

// pointer down|drag|up X Y [DX]: the pointer pressed at a screen point, dragged there while held (DX, when
// given, also moves "Mouse X" for one frame), or let go.
std::string Pointer(const Args& args, std::string&) {
    const char* usage = "usage: pointer down X Y | pointer drag X Y [DX] | pointer up";
    InputSystem* s = System();
    if (!s) return "no input system";
    if (args.empty()) return usage;
    const std::string& what = args[0];
    if (what == "up") {
        if (args.size() != 1) return usage;
        // The pointer counts as held if either state says so. A script may give down and drag
        // within one frame, when the snapshot does not show the press yet; the drag below uses the
        // same test.
        if (!s->pointerHeld() && !s->pendingPointerHeldForScript()) return "pointer up: the pointer is not held";
        s->PointerUp();
        return {};
    }
    if (what != "down" && what != "drag") return usage;
    // The word itself is counted: down takes exactly 3 arguments, drag takes 3, or 4 with DX.
    if (args.size() < 3 || args.size() > (what == "drag" ? 4u : 3u)) return usage;
    float v[3] = {0, 0, 0};
    // Argument 1 is X and goes to v[0], Y to v[1] and DX to v[2]; the count check above keeps the
    // index within the three slots.
    for (size_t i = 1; i < args.size(); ++i) {
        if (!ParseFinite(args[i], v[i - 1])) return "pointer: \"" + args[i] + "\" is not a finite number";
    }
    // Without a screen source the size stays 0 x 0 and only the point (0, 0) passes. The far edges
    // count as on screen: 800 x 600 accepts (800, 600).
    int width = 0, height = 0;
    if (TouchInput::screenSizeSource) TouchInput::screenSizeSource(width, height);
    if (v[0] < 0 || v[1] < 0 || v[0] > static_cast<float>(width) || v[1] > static_cast<float>(height))
        return "pointer: (" + args[1] + ", " + args[2] + ") is off the " + std::to_string(width) + " x " +
               std::to_string(height) + " screen";
    if (what == "down") {
        s->PointerDown(Vec2(v[0], v[1]));
        return {};
    }
    if (!s->pointerHeld() && !s->pendingPointerHeldForScript()) return "pointer drag: the pointer is not held";
    s->PointerMove(Vec2(v[0], v[1]));
    // DX is taken as given, not worked out from the distance moved, so a drag without it leaves
    // "Mouse X" alone.
    if (args.size() == 4) s->PulseAxis("Mouse X", v[2]);
    return {};
}

}  // namespace

KV_REGISTER_COMMAND("pointer", "pointer down|drag|up X Y [DX]: press, drag (moving \"Mouse X\" by DX) or let go of the pointer",
                    Pointer);

}  // namespace engine
