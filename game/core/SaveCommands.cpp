// The runner's `save`: presses the touch rig's save button as a player would and runs frames until
// the save routine has ended, then says whether the save reached the store.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/ScriptCommands.h"
#include "engine/input/InputSystem.h"
#include "game/core/SaveGameManager.h"

namespace game {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// The routine takes two frames; a world that never reads the button gives up well before this.
constexpr int kMaxFrames = 120;

std::string SaveCmd(const std::vector<std::string>& args, std::string& out) {
    if (!args.empty()) return "usage: save";
    if (!engine::Engine::Exists()) return "save: no engine";
    engine::Engine& e = engine::Engine::Get();
    auto* input = e.system<engine::InputSystem>();
    SaveGameManager* save = SaveGameManager::Instance();
    if (!input || !save) return "save: no save service in this scene (the world scene has one)";
    const int asked = save->SaveCount;
    const int committed = save->SavesCommitted;
    const int failed = save->SavesFailed;
    input->PressButton("Save");
    int frames = 0;
    for (; frames < kMaxFrames; ++frames) {
        e.Step(kFrameSeconds);
        save = SaveGameManager::Instance();
        if (!save) break;
        if (frames == 0) input->ReleaseButton("Save");
        if (save->SaveCount > asked && !save->isSaving) break;
    }
    input->ReleaseButton("Save");
    if (!save) return "save: the save service went away during the save";
    if (save->SaveCount == asked) return fmt::format("save: the save button was not taken up in {} frames", frames);
    if (save->SavesFailed > failed) return "save: the save did not reach the store; the previous save is kept";
    if (save->SavesCommitted == committed) return "save: the save routine did not end";
    out += fmt::format("saved {} records in {} frames\n", save->CStatusList.size(), frames + 1);
    return {};
}

}  // namespace

KV_REGISTER_COMMAND("save", "save: presses the save button and runs frames until the save has ended", SaveCmd);

}  // namespace game
