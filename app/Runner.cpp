/*
 * Turns the command line into one run of the game and an exit code. Main parses the Options, opens
 * the data folder and save store, builds the Engine, loads a scene and hands over to Play,
 * RunScript or Console; play and the start options go through StartGame first. Settings are put in
 * place before the Engine is built, and the Engine is gone before the store is closed. Bad usage
 * or an unusable store gives 2, a failed start or play gives 1, and a script's result is passed on
 * as it is.
 */
#include "app/Runner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameStart.h"
#include "app/Script.h"
#include "app/WorldMap.h"
#include "app/WorldStatus.h"
#include "engine/core/Engine.h"
#include "engine/core/NameErrors.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/Resources.h"
#include "engine/host/Application.h"
#include "engine/host/HostSettings.h"
#include "engine/nav/NavSystem.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SaveStore.h"

#ifdef KV_HAVE_BENCH
#include "bench/BenchMain.h"
#endif

namespace app {
namespace {

const char* kUsage =
    "usage: karstvale play|run FILE|-|console|bench [options]\n"
    "  --load            play: press the title's load button instead of the new-game button;\n"
    "                    run: start the saved game first, then run the script in the world\n"
    "  --new-game        run: start a new game first, then run the script in the world\n"
    "  --maker           run: press the title's avatar button, then run the script in the character maker\n"
    "  --lang L          the system language the game starts from: Japanese or English\n"
    "  --data DIR        where the save store lives (default: the user's data folder)\n"
    "  --seed N          seed of the random generator (default 1)\n"
    "  --frame-time S    length of one frame in seconds (default 1/60)\n"
    "  --scene NAME      start in this scene instead of the first one (run, console)\n"
    "  --host KEY=VALUE  an answer of the headless host (repeatable); --host-file FILE reads many\n"
    "  --hours N         play: game hours to run in the world (default 24)\n"
    "  --map-every H DIR play: a map picture every H game hours into DIR\n"
    "  --json            bench: print the figures as JSON\n"
    "  --no-nav-cache    build the nav mesh anew instead of taking it from the data folder\n"
    "  --strict-names    play, run: the first call by name that fails (an unknown method, field,\n"
    "                    event or routine, or an argument that does not convert) fails the run\n";

// Filled once by ParseOptions and only read after that. The host answers are not kept here,
// because they go straight into HostSettings during parsing.
struct Options {
    std::string command;
    std::string script;
    std::string dataDir;
    std::string scene;
    uint64_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    std::string lang;
    bool json = false;
    // run: start the game as `play` does before the script runs.
    bool startGame = false;
    // Counts only while startGame is true. When several start options are given, the last one
    // decides.
    StartKind startKind = StartKind::NewGame;
    std::vector<std::string> benchArgs;
    // play: game hours in the world, and a map picture every mapEvery game hours (0: none).
    float hours = 24;
    float mapEvery = 0;
    std::string mapDir;
    bool strictNames = false;
    bool navCache = true;
};

// A positive number of hours (at most ten game years).
bool ParseHours(const std::string& text, float& out) {
    // The upper limit is 87600 hours, which also bounds the frame count that Play derives from it.
    return engine::ParseFinite(text, out) && out > 0 && out <= 24 * 3650;
}

// An environment variable that is set but empty counts as unset. With neither usable, the result
// is a folder relative to the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/karstvale";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/karstvale";
    return "karstvale-data";
}

// Takes the command word as it stands; Main rejects unknown ones later. Options that belong to one
// command test for it in their condition, so with another command they fall through to the
// unknown-option error, or to the benchmark arguments for bench.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    if (argc < 2) {
        error = "a command is missing";
        return false;
    }
    o.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // The first word that is "-" or does not begin with "--" becomes the script, wherever it
        // stands among the options. A second such word is reported as an unknown option.
        if (o.command == "run" && o.script.empty() && (a == "-" || a.rfind("--", 0) != 0)) {
            o.script = a;
            continue;
        }
        // Advances the loop's own index, so the value is not read again as an option. The next
        // word is taken whatever it looks like, even if it begins with "--".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--data") {
            if (!value(o.dataDir)) return false;
            // Has to be caught here, because an empty dataDir at the end of parsing is the sign to
            // fill in the default.
            if (o.dataDir.empty()) {
                error = "--data needs a folder; an empty word would mean the default folder and its save";
                return false;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!engine::ParseWhole(v, o.seed)) {
                error = "--seed takes a whole number from 0 to 18446744073709551615, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--frame-time") {
            if (!value(v)) return false;
            if (!engine::ParseFinite(v, o.frameTime) || !(o.frameTime > 0) || o.frameTime > 1) {
                error = "--frame-time takes seconds above 0 and at most 1";
                return false;
            }
        } else if (a == "--host") {
            if (!value(v)) return false;
            // Applied at once, so answers given before a faulty option are already set when
            // parsing fails.
            if (std::string e = engine::HostSettings::ParseOption(v); !e.empty()) {
                error = "--host " + v + ": " + e;
                return false;
            }
        } else if (a == "--host-file") {
            if (!value(v)) return false;
            if (std::string e = engine::HostSettings::LoadFile(v); !e.empty()) {
                error = "--host-file " + v + ": " + e;
                return false;
            }
        } else if (a == "--lang") {
            if (!value(o.lang)) return false;
            if (o.lang != "Japanese" && o.lang != "English") {
                error = "--lang takes Japanese or English";
                return false;
            }
        } else if (a == "--new-game" && o.command == "run") {
            o.startGame = true;
            o.startKind = StartKind::NewGame;
        } else if (a == "--maker" && o.command == "run") {
            o.startGame = true;
            o.startKind = StartKind::Maker;
        } else if (a == "--load" && (o.command == "run" || o.command == "play")) {
            o.startGame = true;
            o.startKind = StartKind::Load;
        } else if (a == "--hours" && o.command == "play") {
            if (!value(v)) return false;
            if (!ParseHours(v, o.hours)) {
                error = "--hours takes a number of game hours above 0";
                return false;
            }
        } else if (a == "--map-every" && o.command == "play") {
            // The short circuit reads the hours first and the folder second. Its own message
            // replaces the one from value(), since two words are needed.
            if (!value(v) || !value(o.mapDir)) {
                error = "--map-every needs HOURS and DIR";
                return false;
            }
            if (!ParseHours(v, o.mapEvery)) {
                error = "--map-every takes a number of game hours above 0";
                return false;
            }
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--strict-names") {
            o.strictNames = true;
        } else if (a == "--no-nav-cache") {
            o.navCache = false;
        } else if (o.command == "bench") {
            // Reached only by words no branch above has taken, so --json or --seed never arrive at
            // the benchmark library.
            o.benchArgs.push_back(a);  // passed on to the benchmark library
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    if (o.command == "run" && o.script.empty()) {
        error = "run needs a script file or -";
        return false;
    }
    // Must come before the --scene test, so that play with --scene is refused as well.
    if (o.command == "play") o.startGame = true;
    if (o.startGame && !o.scene.empty()) {
        error = "--scene cannot be combined with a game start (--new-game, --load, --maker)";
        return false;
    }
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return true;
}

// The first scene of the game, as the scene list names it; empty with the reason when it names none.
std::string FirstScene(std::string& error) {
    std::string text;
    engine::Value v;
    if (!engine::Resources::ReadAssetFile("scenes/scenes.json", text)) {
        error = "scenes/scenes.json cannot be read";
        return {};
    }
    if (!engine::Value::Parse(text, v, error)) {
        error = "scenes/scenes.json: " + error;
        return {};
    }
    if (!v.get("first").isString() || v.get("first").asString().empty()) error = "the scene list names no first scene";
    return v.get("first").asString();
}

// The scene list is read only when no --scene was given. A load that fails is reported by name,
// and Main then ends with status 1.
bool StartScene(engine::Engine& e, const Options& o) {
    std::string error;
    std::string name = o.scene.empty() ? FirstScene(error) : o.scene;
    if (name.empty()) {
        std::cerr << "karstvale: " << engine::Log::Printable(error) << "\n";
        return false;
    }
    if (!e.scenes().LoadNow(name)) {
        std::cerr << "karstvale: scene \"" << name << "\" cannot be loaded\n";
        return false;
    }
    return true;
}

// The way into the world as a player makes it; false (after a message) when it stops on the way.
bool StartGame(const Options& o) {
    std::string error;
    // Reaching the world is not enough: a failed call by name on the way also stops a strict run.
    // The timeout stays at its default of 60 seconds.
    if (GameStart::Run(GameStartOptions{o.startKind, o.frameTime}, error) && StrictNamesHold(error)) return true;
    std::cerr << "karstvale: the game start stopped: " << error << "\n";
    return false;
}

// The name of the map picture for the clock's present moment.
std::string MapFile(const std::string& dir) {
    const int t = static_cast<int>(WorldStatus::GameTime());
    char name[64];
    std::snprintf(name, sizeof name, "/map-day%d-%02d%02d.png", WorldStatus::Day() + 1, t / 3600, (t % 3600) / 60);
    return dir + name;
}

// `play`: starts the game as a player would, then lets the world run for the game hours asked,
// printing a status line at every new game hour (and a map picture when asked).
int Play(const Options& o) {
    if (!StartGame(o)) return 1;
    engine::Engine& e = engine::Engine::Get();
    // Made once before the loop, so a folder that cannot be created ends the run instead of
    // failing at every picture.
    if (!o.mapDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.mapDir, ec);
        if (ec) {
            std::cerr << "karstvale: cannot make \"" << o.mapDir << "\": " << ec.message() << "\n";
            return 1;
        }
    }
    const double goal = o.hours * 3600.0;
    // Paused play (an open panel) stops the clock: give up after twice the frames the hours need.
    const double secondsPerGameSecond = 1.0 / 15.0;
    // For 24 hours at 1/60 s: 86400 game seconds are 5760 s of play or 345600 frames, doubled to
    // 691200, plus 600. The fixed part leaves slack for very short runs.
    const long frameLimit = static_cast<long>(2 * goal * secondsPerGameSecond / o.frameTime) + 600;
    double elapsed = 0;
    double nextMap = 0;
    int hour = static_cast<int>(WorldStatus::GameTime() / 3600) % 24;
    bool linePending = false;
    int waited = 0;
    std::cout << WorldStatus::Line() << std::endl;
    for (long frame = 0; frame < frameLimit && elapsed < goal; ++frame) {
        // nextMap starts at 0, so the first picture is drawn before the first step. It then grows
        // by the interval and not from elapsed, so lateness does not add up: every 6 hours in a
        // 24-hour run gives pictures at 0, 6, 12 and 18.
        if (o.mapEvery > 0 && elapsed >= nextMap) {
            std::string error;
            // A picture that fails is only reported; the run goes on and its exit code is not
            // affected.
            if (!WorldMap::Draw(MapFile(o.mapDir), error)) std::cerr << "karstvale: " << error << "\n";
            nextMap += o.mapEvery * 3600.0;
        }
        const float before = WorldStatus::GameTime();
        e.Step(o.frameTime);
        // A quit asked for by the game counts as success, but the closing summary is not printed.
        if (engine::Application::isQuitRequested()) return 0;
        if (std::string error; !StrictNamesHold(error)) {
            std::cerr << "karstvale: " << error << " (" << WorldStatus::Line() << ")\n";
            return 1;
        }
        // Tested before the clock is read again, so a step that leaves the world adds nothing to
        // elapsed.
        if (!WorldStatus::InWorld()) {
            std::cerr << "karstvale: the world ended (now in \"" << e.scenes().active().name() << "\")\n";
            return 1;
        }
        const float now = WorldStatus::GameTime();
        // A clock that went backwards is taken as having passed midnight: from 86390 to 5 adds 5 +
        // 86400 - 86390 = 15 seconds. This holds as long as one frame covers less than a day.
        elapsed += now >= before ? now - before : now + 86400.0 - before;
        const int nowHour = static_cast<int>(now / 3600) % 24;
        // Only marks the line as due. Comparing with the last hour seen, and not with elapsed,
        // ties the lines to the clock's full hours even when play began in the middle of one.
        if (nowHour != hour) {
            hour = nowHour;
            linePending = true;
            waited = 0;
        }
        // The line waits for the clock refresh of the new hour (at most a slot cycle and more), so the
        // music and the sky it shows are that hour's.
        if (linePending && (WorldStatus::ClockLineShowsHour(hour) || ++waited > 2 * 31)) {
            // Also reached on the 63rd frame of waiting, so an hour whose clock line never catches
            // up still gets its status line.
            linePending = false;
            std::cout << WorldStatus::Line() << std::endl;
        }
    }
    // The other ways out of the loop return directly, so falling short here means that the frame
    // limit ran out.
    if (elapsed < goal) {
        std::cerr << "karstvale: the clock stood still; stopped after " << frameLimit << " frames ("
                  << WorldStatus::Line() << ")\n";
        return 1;
    }
    // Logged errors are counted for the reader but do not change the exit code.
    std::cout << "played " << o.hours << " game hours, " << engine::Log::CountAtLeast(engine::LogLevel::Error)
              << " errors\n";
    return 0;
}

// A failing command is printed and the session goes on, so the result is 0 in every case. The loop
// ends on the script's quit state or at the end of input; the game's own quit is only announced.
int Console(const Options& o) {
    Script script(RunOptions{o.frameTime}, std::cout);
    std::string line;
    std::cout << "karstvale console: one command a line, quit to leave\n> " << std::flush;
    // Quit is tested before reading, so no further line is waited for after it.
    while (!script.quit() && std::getline(std::cin, line)) {
        std::string error;
        if (!script.RunLine(line, error)) std::cout << "error: " << engine::Log::Printable(error) << "\n";
        if (script.gameQuit()) std::cout << "the game was quit\n";
        if (!script.quit()) std::cout << "> " << std::flush;
    }
    return 0;
}

// Claims the data folder and opens the save store in it; empty on success, else why the game cannot
// keep its saves there (then nothing may run: every save would be lost).
std::string OpenStore(const std::string& dataDir, engine::DataFolder& folder) {
    // The claim comes first, so the store is not opened in a folder that could not be claimed.
    if (std::string problem = folder.Claim(dataDir); !problem.empty()) return problem;
    const engine::SaveStore& store = engine::SaveStore::OpenMain(dataDir);
    // A store that fell back to memory is still open when the problem is returned, which is why
    // Main closes it on that path too.
    if (!store.openReport().inMemory) return {};
    return "the save file \"" + store.path() + "\" cannot be used (" + store.openReport().problem +
           "); nothing would be saved";
}

int RunScript(const Options& o) {
    Script script(RunOptions{o.frameTime}, std::cout);
    // Catches a failed name from loading the scene or starting the game, before the script's first
    // line runs.
    if (std::string error; !StrictNamesHold(error)) {
        std::cerr << "karstvale: " << error << "\n";
        return 1;
    }
    if (o.script == "-") return script.RunAll(std::cin, "-", std::cerr);
    std::error_code ec;
    // Asked separately because on some systems a folder can be opened as a stream and fails only
    // on reading. The error_code form does not throw, so a missing file goes on to the open test
    // below.
    if (std::filesystem::is_directory(o.script, ec)) {
        std::cerr << "karstvale: cannot read script \"" << o.script << "\": it is a folder\n";
        return 1;
    }
    std::ifstream in(o.script);
    if (!in) {
        std::cerr << "karstvale: cannot read script \"" << o.script << "\"\n";
        return 1;
    }
    return script.RunAll(in, o.script, std::cerr);
}

}  // namespace

// Sets up in a fixed order and undoes it in reverse: log sink, data folder, save store, Engine.
// Returns after the sink is added must remove it and close the store, as both exits below do.
int Main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!ParseOptions(argc, argv, o, error)) {
        std::cerr << "karstvale: " << error << "\n" << kUsage;
        return 2;
    }
    if (o.command == "bench") {
#ifdef KV_HAVE_BENCH
        // Returns before the data folder is claimed, so benchmarks do not open the save store
        // here.
        return bench::RunAll(o.benchArgs, o.json);
#else
        std::cerr << "karstvale: this build has no benchmarks (configure with KV_BENCH=ON)\n";
        return 2;
#endif
    }
    // Checked before the store is opened, so a mistyped command does not touch the data folder.
    if (o.command != "play" && o.command != "run" && o.command != "console") {
        std::cerr << "karstvale: unknown command \"" << o.command << "\"\n" << kUsage;
        return 2;
    }
    engine::Log::SetEcho(false);
    // Passes on only entries of level Error, and to std::cerr, which keeps them apart from the
    // status lines and script output on std::cout.
    int errorSink = engine::Log::AddSink([](const engine::LogEntry& entry) {
        if (entry.level == engine::LogLevel::Error) std::cerr << "[error] " << entry.text << "\n";
    });
    // Declared outside the block that holds the Engine, so it lives until Main returns, after the
    // store has been closed.
    engine::DataFolder dataFolder;
    if (std::string problem = OpenStore(o.dataDir, dataFolder); !problem.empty()) {
        std::cerr << "karstvale: " << problem << "\n";
        engine::SaveStore::CloseMain();
        engine::Log::RemoveSink(errorSink);
        return 2;
    }
    // Declared ahead of the inner block, whose closing brace destroys the Engine while the save
    // store is still open. Without that block CloseMain would run under a living Engine.
    int status = 0;
    {
        // Set after parsing is finished, so it follows the answers from --host and --host-file
        // wherever --lang stood on the command line.
        if (!o.lang.empty()) engine::HostSettings::Set("language", o.lang);
        engine::NameErrors::Reset();
        // The console is never strict, even with --strict-names, since a mistyped name there
        // should not end the session.
        engine::NameErrors::SetStrict(o.strictNames && o.command != "console");
        // Built nav meshes are kept beside the save, checksummed and keyed by the scene's geometry.
        engine::NavSystem::SetDefaultCacheFolder(o.navCache ? std::filesystem::path(o.dataDir) / "navmesh"
                                                            : std::filesystem::path());
        engine::Engine e(engine::EngineOptions{o.seed, {}});
        // Registered after the Engine exists, because the handler list belongs to it, and before
        // StartScene, so that the first scene's load is printed too.
        if (o.startGame) GameStart::PrintSceneChanges(std::cout);
        if (!StartScene(e, o)) {
            status = 1;
        } else if (o.command == "play") {
            status = Play(o);
        } else if (o.command == "run") {
            // The conditional covers the whole "start asked for and failed" test: that gives 1
            // without opening the script. With no start option the script runs in the scene just
            // loaded.
            status = o.startGame && !StartGame(o) ? 1 : RunScript(o);
        } else {
            status = Console(o);
        }
    }
    engine::SaveStore::CloseMain();
    engine::Log::RemoveSink(errorSink);
    return status;
}

}  // namespace app
