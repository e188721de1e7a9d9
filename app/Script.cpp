/*
 * Runs a text script against the engine. RunAll reads the lines; RunLine strips the comment,
 * splits the words and picks a command by the first one, which then steps frames, inspects or
 * changes objects, or prints to out_. A failing command returns false with `error` filled in, and
 * RunAll turns that into a message with the line number and exit status 1. Two flags are shared:
 * quit_ ends both the stepping loops and the reading of lines, while gameQuit_ tells a close by
 * the game from the script's own `quit`.
 */
#include "app/Script.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Inspect.h"
#include "app/ScriptLine.h"
#include "app/WorldMap.h"
#include "app/WorldStatus.h"
#include "engine/core/Engine.h"
#include "engine/core/NameErrors.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/ScriptCommands.h"
#include "engine/core/Transform.h"
#include "engine/host/Application.h"

namespace app {
using engine::Value;

namespace {

bool ParseJson(const std::string& text, Value& out, std::string& error) {
    // SplitWords leaves `rest` empty when nothing follows the field name, so a forgotten value
    // gets a plainer message than the parser's.
    if (text.empty()) {
        error = "a JSON value is missing";
        return false;
    }
    std::string parseError;
    if (Value::Parse(text, out, parseError)) return true;
    // A long value is shown by its start only: the reason says where it went wrong.
    constexpr size_t kShown = 60;
    const std::string shown = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
    error = "bad JSON \"" + shown + "\": " + parseError;
    return false;
}

// An argument of `call`: none, JSON when it parses, else the text itself.
Value LooseArg(const std::string& text) {
    if (text.empty()) return Value();
    Value v;
    std::string e;
    // The text arrives raw, quotes included: 7 becomes a number and "7" a JSON string, while a
    // bare hello does not parse and is passed on as text.
    if (Value::Parse(text, v, e)) return v;
    return Value(text);
}

bool NeedWords(const std::vector<std::string>& w, size_t n, const char* usage, std::string& error) {
    if (w.size() >= n) return true;
    error = std::string("usage: ") + usage;
    return false;
}

// A command of fixed words: fewer or more than from..to is a usage error (so "quit now" is no quit).
bool WordCount(const std::vector<std::string>& w, size_t from, size_t to, const char* usage, std::string& error) {
    if (w.size() >= from && w.size() <= to) return true;
    error = std::string(w.size() < from ? "usage: " : "too many words; usage: ") + usage;
    return false;
}

// A frame count, or seconds at the runner's frame time, within what a run can count.
bool FrameCount(double frames, long& out) {
    // Written as !(frames >= 0) so that NaN is refused too. The range is checked before the cast
    // because converting a double that does not fit in a long is undefined behaviour.
    if (!(frames >= 0) || frames > static_cast<double>(Script::kMaxFrames)) return false;
    out = static_cast<long>(frames);
    return true;
}

}  // namespace

// The file is written whole or the command fails: a full disk or a folder in its place is an error.
bool WriteFile(const std::string& path, const std::string& text, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot write \"" + path + "\": it is a folder";
        return false;
    }
    std::ofstream f(path, std::ios::binary);
    if (f) f << text;
    // Closing flushes the buffer, so a write error that shows up only then still sets the stream's
    // state before the last test.
    if (f) f.close();
    if (!f) {
        error = "cannot write \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    return true;
}

void Script::noteGameQuit() {
    // Called after each engine step. Setting quit_ as well stops the stepping loops at once;
    // gameQuit_ is what later sends RunAll to ReportGameQuit.
    if (!engine::Application::isQuitRequested()) return;
    gameQuit_ = true;
    quit_ = true;
}

bool Script::frames(long n, std::string& error) {
    if (n < 0) {
        error = "the count must not be negative";
        return false;
    }
    engine::Engine& e = engine::Engine::Get();
    // A quit ends the loop early and still counts as success, so fewer than n frames may have run
    // when this returns true.
    for (long i = 0; i < n && !quit_; ++i) {
        e.Step(options_.frameTime);
        noteGameQuit();
    }
    return true;
}

// Frames until the game clock passes `target` (seconds since midnight), at most `limit` frames. The
// clock wraps at midnight, so a time already behind the clock is the next day's.
bool Script::until(float target, long limit, std::string& error) {
    if (!WorldStatus::InWorld()) {
        error = "until: not in the world";
        return false;
    }
    engine::Engine& e = engine::Engine::Get();
    for (long i = 0; i < limit && !quit_; ++i) {
        // Clock and day are sampled on both sides of the step, because one step can jump over the
        // target and an equality test would miss it.
        const float before = WorldStatus::GameTime();
        const int dayBefore = WorldStatus::Day();
        e.Step(options_.frameTime);
        noteGameQuit();
        if (!WorldStatus::InWorld()) {
            error = "until: the world ended";
            return false;
        }
        const float now = WorldStatus::GameTime();
        // Either sign is enough: a new day number, or a clock that reads less than before the
        // step.
        const bool wrapped = WorldStatus::Day() != dayBefore || now < before;
        // `before` must be strictly below the target, so starting exactly at 08:00 with target
        // 08:00 does not match at once but waits for the next day's.
        if (!wrapped && before < target && now >= target) return true;
        // A step over midnight covers the end of one day and the start of the next. From 86330 to
        // 10, a target of 86340 (23:59) was passed before midnight and 0 (00:00) after it, so both
        // match; 21600 (06:00) matches neither test and the loop goes on into the new day.
        if (wrapped && (target > before || now >= target)) return true;
    }
    // A quit during the wait is not a timeout: the line succeeds and RunAll reports the quit
    // instead.
    if (quit_) return true;
    error =
        "until: the clock did not get there within " + std::to_string(limit) + " frames (" + WorldStatus::Line() + ")";
    return false;
}

bool Script::RunLine(const std::string& rawLine, std::string& error) {
    std::string line = StripComment(rawLine);
    bool unclosed = false;
    std::vector<std::string> w = SplitWords(line, 0, nullptr, &unclosed);
    // Blank and comment-only lines succeed without doing anything. An unclosed quote still yields
    // a word, so it cannot slip through here.
    if (w.empty()) return true;
    if (unclosed) {
        error = "a quote is not closed";
        return false;
    }
    const std::string& cmd = w[0];
    engine::Engine& e = engine::Engine::Get();

    if (cmd == "frames") {
        if (!WordCount(w, 2, 2, "frames N", error)) return false;
        long n = 0;
        // ParseWhole accepts the number and FrameCount then holds it to 0..kMaxFrames; the trip
        // through double is exact for values in that range.
        if (!engine::ParseWhole(w[1], n) || !FrameCount(static_cast<double>(n), n)) {
            error = fmt::format("frames takes a whole number from 0 to {}, not \"{}\"", kMaxFrames, w[1]);
            return false;
        }
        return frames(n, error);
    }
    if (cmd == "seconds") {
        if (!WordCount(w, 2, 2, "seconds S", error)) return false;
        double s = 0;
        long n = 0;
        // Part of a frame is rounded up: at 1/60 s a frame, 0.01 s is about 0.6 and runs 1 frame,
        // and 1 s runs 60. Taking off 1e-9 keeps a quotient that rounding left just above a whole
        // number from costing an extra frame. For 0 s, ceil gives negative zero, which still
        // passes as 0.
        if (!engine::ParseFinite(w[1], s) || s < 0 || !FrameCount(std::ceil(s / options_.frameTime - 1e-9), n)) {
            error = fmt::format("seconds takes a finite number of seconds from 0 to {} frames' worth, not \"{}\"",
                                kMaxFrames, w[1]);
            return false;
        }
        return frames(n, error);
    }
    if (cmd == "until") {
        if (!WordCount(w, 2, 3, "until HH:MM [MAX_FRAMES]", error)) return false;
        float target = 0;
        if (!WorldStatus::ParseClock(w[1], target)) {
            error = "until takes a clock time HH:MM, not \"" + w[1] + "\"";
            return false;
        }
        long limit = kUntilFrameLimit;
        if (w.size() >= 3) {
            if (!engine::ParseWhole(w[2], limit) || limit <= 0 || limit > kMaxFrames) {
                error = "until: the frame limit must be a whole number above 0, not \"" + w[2] + "\"";
                return false;
            }
        }
        return until(target, limit, error);
    }
    if (cmd == "warp") {
        if (!WordCount(w, 4, 4, "warp X Y Z", error)) return false;
        float p[3];
        for (int i = 0; i < 3; ++i) {
            // All three numbers are parsed before Warp is called, so a bad Z does not leave a
            // half-done move.
            if (!engine::ParseFinite(w[1 + i], p[i])) {
                error = "warp takes three numbers, not \"" + w[1 + i] + "\"";
                return false;
            }
        }
        return WorldStatus::Warp(p[0], p[1], p[2], error);
    }
    if (cmd == "map") {
        if (!WordCount(w, 2, 2, "map FILE.png", error)) return false;
        return WorldMap::Draw(w[1], error);
    }
    if (cmd == "scene") {
        if (!WordCount(w, 1, 1, "scene", error)) return false;
        out_ << e.scenes().active().name() << "\n";
        return true;
    }
    if (cmd == "load") {
        if (!WordCount(w, 2, 2, "load SCENE", error)) return false;
        if (!e.scenes().LoadNow(w[1])) {
            error = "scene \"" + w[1] + "\" cannot be loaded";
            return false;
        }
        return true;
    }
    if (cmd == "find") {
        if (!WordCount(w, 2, 2, "find NAME", error)) return false;
        // The word is tried as a name first and as a path second, so a name match wins when both
        // would find something.
        engine::GameObject* go = e.Find(w[1]);
        if (!go) go = e.FindPath(w[1]);
        if (!go) {
            error = "no active object named \"" + w[1] + "\"";
            return false;
        }
        out_ << (go->scene() ? go->scene()->name() : std::string("?")) << ":" << go->path() << "\n";
        return true;
    }
    if (cmd == "get" || cmd == "expect" || cmd == "set") {
        std::string rest;
        // The line is split again, keeping what follows the fourth word raw: the plain split would
        // strip the quotes and break up the spaces that JSON needs. For `set Door Lock state {"a":
        // 1}`, args holds the four words and rest is {"a": 1}.
        std::vector<std::string> args = SplitWords(line, 4, &rest);
        const char* usage = cmd == "get"   ? "get PATH COMPONENT FIELD"
                            : cmd == "set" ? "set PATH COMPONENT FIELD JSON"
                                           : "expect PATH COMPONENT FIELD JSON";
        if (!NeedWords(args, 4, usage, error)) return false;
        if (cmd == "set") {
            Value v;
            if (!ParseJson(rest, v, error)) return false;
            return SetField(args[1], args[2], args[3], v, error);
        }
        Value v;
        if (!GetField(args[1], args[2], args[3], v, error)) return false;
        if (cmd == "get") {
            out_ << v.toJson() << "\n";
            return true;
        }
        Value want;
        if (!ParseJson(rest, want, error)) return false;
        if (SameValue(v, want)) return true;
        error = "expected " + want.toJson() + ", got " + v.toJson();
        return false;
    }
    if (cmd == "expectdistance") {
        // How far apart two objects stand, within a tolerance: what a player sees of a follower or a
        // couple, whatever the exact place the town's physics gives them.
        if (!WordCount(w, 4, 5, "expectdistance PATH1 PATH2 METERS [TOLERANCE]", error)) return false;
        float meters = 0, tolerance = 0.05f;
        // With four words the tolerance is not parsed and keeps its default of 0.05.
        if (!engine::ParseFinite(w[3], meters) || meters < 0 || (w.size() == 5 && (!engine::ParseFinite(w[4], tolerance) || tolerance < 0))) {
            error = "expectdistance takes METERS and TOLERANCE as finite numbers from 0";
            return false;
        }
        engine::GameObject* a = FindObject(w[1], error);
        if (!a) return false;
        engine::GameObject* b = FindObject(w[2], error);
        if (!b) return false;
        const engine::Vec3 d = a->transform().position() - b->transform().position();
        // Height counts too. Offsets of 3, 0 and 4 give 5 m, so 5.04 passes at the default
        // tolerance and 5.1 fails.
        const float got = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (std::fabs(got - meters) <= tolerance) return true;
        error = fmt::format("expected {} and {} {} m apart (within {}), got {:.3f} m", w[1], w[2], meters, tolerance, got);
        return false;
    }
    if (cmd == "call") {
        std::string rest;
        std::vector<std::string> args = SplitWords(line, 4, &rest);
        if (!NeedWords(args, 4, "call PATH COMPONENT METHOD [ARG]", error)) return false;
        return CallMethod(args[1], args[2], args[3], LooseArg(rest), error);
    }
    if (cmd == "dump") {
        if (!WordCount(w, 1, 2, "dump [FILE]", error)) return false;
        std::string text = DumpAll().toJson(true);
        if (w.size() < 2) {
            out_ << text << "\n";
            return true;
        }
        return WriteFile(w[1], text + "\n", error);
    }
    if (cmd == "log") {
        if (!WordCount(w, 1, 2, "log [N]", error)) return false;
        size_t n = 20;
        if (w.size() == 2 && !engine::ParseWhole(w[1], n)) {
            error = "log takes a whole number of lines from 0, not \"" + w[1] + "\"";
            return false;
        }
        const auto& recent = engine::Log::Recent();
        // Comparing first keeps the unsigned subtraction from wrapping. With 50 entries and n = 20
        // printing starts at index 30; with n = 0 it starts at the end and prints nothing.
        size_t from = recent.size() > n ? recent.size() - n : 0;
        for (size_t i = from; i < recent.size(); ++i)
            out_ << "[" << engine::Log::LevelName(recent[i].level) << "] " << recent[i].text << "\n";
        return true;
    }
    if (cmd == "quit") {
        if (!WordCount(w, 1, 1, "quit", error)) return false;
        // gameQuit_ stays untouched, so RunAll returns 0 here even when lines follow.
        quit_ = true;
        return true;
    }
    // Registered commands such as `timescale` are looked up last, so a built-in of the same name
    // takes precedence.
    if (const engine::ScriptCommand* command = engine::FindScriptCommand(cmd)) {
        std::vector<std::string> args(w.begin() + 1, w.end());
        std::string text;
        // The handler returns its error, empty meaning success, and puts its output in `text`,
        // which is printed even when it fails.
        error = (*command)(args, text);
        if (!text.empty()) out_ << text << (text.back() == '\n' ? "" : "\n");
        return error.empty();
    }
    error = "unknown command \"" + cmd + "\"";
    return false;
}

// Failed calls by name are counted in engine::NameErrors rather than returned by the command, so
// RunAll asks here after each line that succeeded; that way the line just run gets the blame.
bool StrictNamesHold(std::string& error) {
    if (!engine::NameErrors::Strict() || engine::NameErrors::Count() == 0) return true;
    error = "a call by name failed (--strict-names): " + engine::NameErrors::First();
    return false;
}

// The game closed itself during line `number`: said on stderr, and a failure when commands were left.
int Script::ReportGameQuit(std::istream& in, const std::string& sourceName, int number, std::ostream& err) {
    std::string line;
    // Reads on from where RunAll stopped in the same stream. Blank and comment-only lines do not
    // count as commands left, so a quit followed by nothing else returns 0.
    while (std::getline(in, line)) {
        if (SplitWords(StripComment(line), 0, nullptr).empty()) continue;
        err << sourceName << ":" << number << ": the game was quit; the lines after this one are not run\n";
        return 1;
    }
    err << sourceName << ":" << number << ": the game was quit\n";
    return 0;
}

int Script::RunAll(std::istream& in, const std::string& sourceName, std::ostream& err) {
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(in, line)) {
        // Blank lines are counted too, so the reported number matches the source.
        ++number;
        std::string error;
        // The line's own error comes first: the strict-names check is skipped when RunLine fails,
        // and a failing line returns 1 before a game quit is looked at.
        if (!RunLine(line, error) || !StrictNamesHold(error)) {
            err << sourceName << ":" << number << ": " << engine::Log::Printable(error) << "\n";
            return 1;
        }
        if (gameQuit_) return ReportGameQuit(in, sourceName, number, err);
    }
    return 0;
}

}  // namespace app
