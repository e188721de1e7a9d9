/*
 * Drives the engine frame by frame until the goal scene is running, tapping the title's buttons
 * through the UI on the way. The loop in GameStart::Run reads the active scene's name after each
 * step and decides from it whether to wait, tap the start button, answer a window or finish. No
 * scene is loaded here, so the caller must have created the Engine and loaded a scene first.
 */
#include "app/GameStart.h"

#include <ostream>

#include "engine/core/Engine.h"
#include "engine/host/Application.h"
#include "engine/ui/UiTap.h"

namespace app {
namespace {

// A path that finds nothing counts as not shown, so a window the title has not created yet is
// simply passed over.
bool Shown(std::string_view path) {
    engine::GameObject* go = engine::Engine::Get().FindPath(path);
    return go && go->activeInHierarchy();
}

// The title's answers to the windows the start button may open; false when a tap was refused.
bool AnswerTitleWindows(std::string& error) {
    const char* answers[][2] = {{"CanvasJoystick", "CanvasJoystick/SlideButton"},
                                {"CanvasPlayVideoAd", "CanvasPlayVideoAd/StartButton"}};
    for (const auto& [window, button] : answers) {
        if (!Shown(window)) continue;
        error = engine::UiTap::TapPath(button, std::nullopt);
        if (!error.empty()) return false;
    }
    return true;
}

}  // namespace

void GameStart::PrintSceneChanges(std::ostream& out) {
    // The handler keeps a reference to the stream and is not removed here, so the stream must
    // outlive scene loading in this engine.
    engine::Engine::Get().scenes().sceneLoaded.push_back(
        [&out](engine::Scene& scene) { out << "scene " << scene.name() << std::endl; });
}

bool GameStart::Run(const GameStartOptions& options, std::string& error) {
    engine::Engine& e = engine::Engine::Get();
    const char* startButton = options.kind == StartKind::Load    ? "Canvas/LoadButton"
                              : options.kind == StartKind::Maker ? "Canvas/AvatarButton"
                                                                 : "Canvas/StartButton";
    const char* goal = options.kind == StartKind::Maker ? kMakerScene : kWorldScene;
    // The defaults give about 3600 frames (60 s at 1/60 s). The added one makes even a timeout
    // shorter than a frame step once.
    const long maxFrames = static_cast<long>(options.timeoutSeconds / options.frameTime) + 1;
    bool pressed = false;
    int worldFrames = 0;
    int titleFrames = 0;
    for (long frame = 0; frame < maxFrames; ++frame) {
        e.Step(options.frameTime);
        if (engine::Application::isQuitRequested()) {
            error = "the game quit before the world started";
            return false;
        }
        const std::string& active = e.scenes().active().name();
        // Loaded at the end of one frame, started during the next.
        if (active == goal && ++worldFrames >= 2) return true;
        // Scenes between the title and the goal get no input; the loop only steps on.
        if (active != kTitleScene) continue;
        // The title's start step (which hides the load button) runs on its first frame.
        if (++titleFrames < 2) continue;
        if (!pressed) {
            error = engine::UiTap::TapPath(startButton, std::nullopt);
            if (!error.empty()) {
                if (options.kind == StartKind::Load) error += " (is there a saved game?)";
                if (options.kind == StartKind::Maker) error = "the title offers no avatar button: " + error;
                return false;
            }
            pressed = true;
            // Leaves the windows to later frames, so that the tap is stepped once before they are
            // looked for.
            continue;
        }
        // Runs on each later title frame, so a second window that opens after the first is
        // answered too.
        if (!AnswerTitleWindows(error)) return false;
    }
    error = std::string(goal == kWorldScene ? "the world scene" : "the character maker") + " did not start within " + std::to_string(static_cast<int>(options.timeoutSeconds)) +
            " s (now in \"" + e.scenes().active().name() + "\")";
    return false;
}

}  // namespace app
