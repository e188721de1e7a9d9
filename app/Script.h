#pragma once
// Runs the runner's script commands, one line at a time.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/ScriptLine.h"

namespace app {

struct RunOptions {
    float frameTime = 1.0f / 60.0f;
};

class Script {
public:
    explicit Script(RunOptions options, std::ostream& out) : options_(options), out_(out) {}

    // Runs one line. Returns false with `error` set when the line fails; `quit` set by "quit".
    bool RunLine(const std::string& line, std::string& error);
    // Runs a whole script; stops at the first failing line and reports it. Returns the exit status.
    int RunAll(std::istream& in, const std::string& sourceName, std::ostream& err);
    bool quit() const { return quit_; }
    // True once the game itself asked to close (the quit dialog, Escape on the title).
    bool gameQuit() const { return gameQuit_; }

    // Frames `until` runs at most unless told: a little over one game day at the default speed.
    static constexpr long kUntilFrameLimit = 400000;
    // The most frames one command runs: far beyond any script, short of for ever.
    static constexpr long kMaxFrames = 1000000000;

private:
    bool frames(long n, std::string& error);
    bool until(float target, long limit, std::string& error);
    void noteGameQuit();
    int ReportGameQuit(std::istream& in, const std::string& sourceName, int number, std::ostream& err);
    RunOptions options_;
    std::ostream& out_;
    bool quit_ = false;
    bool gameQuit_ = false;
};

// Under --strict-names: false, with the first failed call by name as `error`, once one has failed.
bool StrictNamesHold(std::string& error);

// Writes text to a file, failing with a message when any of it does not reach the file.
bool WriteFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace app
