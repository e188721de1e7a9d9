// Runner commands that drive the played character: the move stick held for a while, and the look.
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/ScriptCommands.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "game/character/rig/CameraController.h"
#include "game/character/rig/ControllerHandler.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace game::PlayerRig {

namespace {

using Args = std::vector<std::string>;
// Simulated frames have this fixed length, so a run covers the same game time however fast the
// machine is.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// MoveCmd's error text spells this limit out as 600, so the two have to change together.
constexpr float kMaxMoveSeconds = 600;

RigidbodyCharacterController* Player() {
    engine::GameObject* go = engine::GameObject::FindWithTag("Player");
    return go ? go->GetComponent<RigidbodyCharacterController>() : nullptr;
}

std::string Where(const RigidbodyCharacterController& c) {
    engine::Vec3 p = c.transform().position();
    return fmt::format("{} at ({:.2f}, {:.2f}, {:.2f}) grounded {} abilities [{}]\n", c.gameObject().name(), p.x, p.y,
                       p.z, c.m_Grounded ? "yes" : "no", c.ActiveAbilityNames());
}

// Returns an empty string on success and the error text otherwise; the report goes to out. All
// checks come before the first axis is set, so a refused command leaves the input untouched.
std::string MoveCmd(const Args& args, std::string& out) {
    float h = 0, v = 0, seconds = 0;
    if (args.size() != 3 || !engine::ParseFinite(args[0], h) || !engine::ParseFinite(args[1], v) ||
        !engine::ParseFinite(args[2], seconds))
        return "usage: move H V SECONDS (stick -1..1, seconds above 0)";
    if (std::abs(h) > 1 || std::abs(v) > 1) return "move: the stick values lie between -1 and 1";
    if (seconds <= 0 || seconds > kMaxMoveSeconds) return "move: SECONDS must lie above 0 and at most 600";
    if (!engine::Engine::Exists()) return "move: no engine";
    engine::Engine& e = engine::Engine::Get();
    auto* input = e.system<engine::InputSystem>();
    RigidbodyCharacterController* player = Player();
    if (!input || !player) return "move: no player character (an object tagged \"Player\" with a controller)";
    const ControllerHandler* handler = player->gameObject().GetComponent<ControllerHandler>();
    // The axis names are copied, so the release after the run reaches the same axes even if the
    // handler is gone by then.
    const std::string hName = handler ? handler->m_HorizontalInputName : "Horizontal";
    const std::string vName = handler ? handler->m_ForwardInputName : "Vertical";
    input->SetAxis(hName, h);
    input->SetAxis(vName, v);
    // Rounds up to whole frames: 0.5 seconds give 30 frames, 0.51 give 30.6 and so 31. The small
    // subtraction keeps a quotient a hair above a whole number from costing one more frame.
    int frames = static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6));
    for (int i = 0; i < frames; ++i) e.Step(kFrameSeconds);
    // The stick is let go, or the character would keep walking in later frames.
    input->SetAxis(hName, 0);
    input->SetAxis(vName, 0);
    // Looked up again, because the frames just run may have removed or replaced the character; if
    // none is left, nothing is printed.
    if (RigidbodyCharacterController* p = Player()) out += Where(*p);
    return {};
}

// Runs no frames: the angles printed are those the camera holds right after the turn.
std::string LookCmd(const Args& args, std::string& out) {
    float dx = 0, dy = 0;
    if (args.size() != 2 || !engine::ParseFinite(args[0], dx) || !engine::ParseFinite(args[1], dy))
        return "usage: look DX DY (degrees of yaw and pitch)";
    CameraController* cam = CameraController::Main();
    if (!cam) return "look: no player camera";
    cam->Look(dx, dy);
    out += fmt::format("camera yaw {:.1f} pitch {:.1f}\n", cam->m_Yaw, cam->m_Pitch);
    return {};
}

}  // namespace

KV_REGISTER_COMMAND("move", "move H V SECONDS: holds the player's move stick for that long, running frames", MoveCmd);
KV_REGISTER_COMMAND("look", "look DX DY: turns the player's camera by degrees of yaw and pitch", LookCmd);

}  // namespace game::PlayerRig
