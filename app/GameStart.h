#pragma once
// The runner's way into the game as a player makes it: from the first scene through the title
// (the new-game or the load button, the first start's control choice, the start without a video)
// and the loading scenes into the world scene.
#include <iosfwd>
#include <string>

namespace app {

// Maker: the title's avatar button, stopping once the character maker has started.
enum class StartKind { NewGame, Load, Maker };

struct GameStartOptions {
    StartKind kind = StartKind::NewGame;
    float frameTime = 1.0f / 60.0f;
    // Gives up when the world has not started within this much play.
    float timeoutSeconds = 60;
};

class GameStart {
public:
    // Steps the engine until the world scene has run its first frame. Returns false with `error`
    // set when the chain stops somewhere (a missing button, a scene that never comes).
    static bool Run(const GameStartOptions& options, std::string& error);
    // Prints "scene NAME" on every scene load of the current engine from now on.
    static void PrintSceneChanges(std::ostream& out);

    static constexpr const char* kTitleScene = "Title";
    static constexpr const char* kWorldScene = "wkarstvale";
    static constexpr const char* kMakerScene = "CharaMake";
};

}  // namespace app
