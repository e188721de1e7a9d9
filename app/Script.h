#pragma once
// Runs the runner's script commands, one line at a time.
#include <iosfwd>
#include <string>
#include <vector>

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

    // Frames `until` runs at most unless told: a little over one game day at the default speed.
    static constexpr long kUntilFrameLimit = 400000;

private:
    bool frames(long n, std::string& error);
    bool until(float target, long limit, std::string& error);
    RunOptions options_;
    std::ostream& out_;
    bool quit_ = false;
};

// Under --strict-names: false, with the first failed call by name as `error`, once one has failed.
bool StrictNamesHold(std::string& error);

// Splits a command line into words; "double quotes" keep spaces. `rest` gets the raw text after
// the first `restAfter` words (for JSON arguments).
std::vector<std::string> SplitWords(const std::string& line, size_t restAfter, std::string* rest);

}  // namespace app
