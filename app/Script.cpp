#include "app/Script.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Inspect.h"
#include "app/WorldMap.h"
#include "app/WorldStatus.h"
#include "engine/core/Engine.h"
#include "engine/core/NameErrors.h"
#include "engine/core/ScriptCommands.h"
#include "engine/host/Application.h"

namespace app {
using engine::Value;

std::vector<std::string> SplitWords(const std::string& line, size_t restAfter, std::string* rest) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        if (rest && words.size() == restAfter) {
            *rest = line.substr(i);
            while (!rest->empty() && std::isspace(static_cast<unsigned char>(rest->back()))) rest->pop_back();
            return words;
        }
        std::string w;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') w += line[i++];
            ++i;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
        }
        words.push_back(w);
    }
    return words;
}

namespace {

std::string StripComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

bool ParseJson(const std::string& text, Value& out, std::string& error) {
    if (text.empty()) {
        error = "a JSON value is missing";
        return false;
    }
    std::string parseError;
    if (Value::Parse(text, out, parseError)) return true;
    error = "bad JSON \"" + text + "\": " + parseError;
    return false;
}

// An argument of `call`: none, JSON when it parses, else the text itself.
Value LooseArg(const std::string& text) {
    if (text.empty()) return Value();
    Value v;
    std::string e;
    if (Value::Parse(text, v, e)) return v;
    return Value(text);
}

bool NeedWords(const std::vector<std::string>& w, size_t n, const char* usage, std::string& error) {
    if (w.size() >= n) return true;
    error = std::string("usage: ") + usage;
    return false;
}

}  // namespace

bool Script::frames(long n, std::string& error) {
    if (n < 0) {
        error = "the count must not be negative";
        return false;
    }
    engine::Engine& e = engine::Engine::Get();
    for (long i = 0; i < n && !quit_; ++i) {
        e.Step(options_.frameTime);
        if (engine::Application::isQuitRequested()) quit_ = true;  // the game asked to close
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
        const float before = WorldStatus::GameTime();
        const int dayBefore = WorldStatus::Day();
        e.Step(options_.frameTime);
        if (engine::Application::isQuitRequested()) quit_ = true;
        if (!WorldStatus::InWorld()) {
            error = "until: the world ended";
            return false;
        }
        const float now = WorldStatus::GameTime();
        const bool wrapped = WorldStatus::Day() != dayBefore || now < before;
        if (!wrapped && before < target && now >= target) return true;
        if (wrapped && (target > before || now >= target)) return true;
    }
    if (quit_) return true;
    error =
        "until: the clock did not get there within " + std::to_string(limit) + " frames (" + WorldStatus::Line() + ")";
    return false;
}

bool Script::RunLine(const std::string& rawLine, std::string& error) {
    std::string line = StripComment(rawLine);
    std::vector<std::string> w = SplitWords(line, 0, nullptr);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    engine::Engine& e = engine::Engine::Get();

    if (cmd == "frames") {
        if (!NeedWords(w, 2, "frames N", error)) return false;
        char* end = nullptr;
        long n = std::strtol(w[1].c_str(), &end, 10);
        if (*end) {
            error = "frames takes a whole number, not \"" + w[1] + "\"";
            return false;
        }
        return frames(n, error);
    }
    if (cmd == "seconds") {
        if (!NeedWords(w, 2, "seconds S", error)) return false;
        char* end = nullptr;
        double s = std::strtod(w[1].c_str(), &end);
        if (*end || s < 0) {
            error = "seconds takes a number of seconds, not \"" + w[1] + "\"";
            return false;
        }
        return frames(static_cast<long>(std::ceil(s / options_.frameTime - 1e-9)), error);
    }
    if (cmd == "until") {
        if (!NeedWords(w, 2, "until HH:MM [MAX_FRAMES]", error)) return false;
        float target = 0;
        if (!WorldStatus::ParseClock(w[1], target)) {
            error = "until takes a clock time HH:MM, not \"" + w[1] + "\"";
            return false;
        }
        long limit = kUntilFrameLimit;
        if (w.size() >= 3) {
            char* end = nullptr;
            limit = std::strtol(w[2].c_str(), &end, 10);
            if (*end || limit <= 0) {
                error = "until: the frame limit must be a whole number above 0, not \"" + w[2] + "\"";
                return false;
            }
        }
        return until(target, limit, error);
    }
    if (cmd == "warp") {
        if (!NeedWords(w, 4, "warp X Y Z", error)) return false;
        float p[3];
        for (int i = 0; i < 3; ++i) {
            char* end = nullptr;
            p[i] = std::strtof(w[1 + i].c_str(), &end);
            if (*end || !std::isfinite(p[i])) {
                error = "warp takes three numbers, not \"" + w[1 + i] + "\"";
                return false;
            }
        }
        return WorldStatus::Warp(p[0], p[1], p[2], error);
    }
    if (cmd == "map") {
        if (!NeedWords(w, 2, "map FILE.png", error)) return false;
        return WorldMap::Draw(w[1], error);
    }
    if (cmd == "scene") {
        out_ << e.scenes().active().name() << "\n";
        return true;
    }
    if (cmd == "load") {
        if (!NeedWords(w, 2, "load SCENE", error)) return false;
        if (!e.scenes().LoadNow(w[1])) {
            error = "scene \"" + w[1] + "\" cannot be loaded";
            return false;
        }
        return true;
    }
    if (cmd == "find") {
        if (!NeedWords(w, 2, "find NAME", error)) return false;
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
    if (cmd == "call") {
        std::string rest;
        std::vector<std::string> args = SplitWords(line, 4, &rest);
        if (!NeedWords(args, 4, "call PATH COMPONENT METHOD [ARG]", error)) return false;
        return CallMethod(args[1], args[2], args[3], LooseArg(rest), error);
    }
    if (cmd == "dump") {
        std::string text = DumpAll().toJson(true);
        if (w.size() < 2) {
            out_ << text << "\n";
            return true;
        }
        std::ofstream f(w[1]);
        if (!f) {
            error = "cannot write \"" + w[1] + "\"";
            return false;
        }
        f << text << "\n";
        return true;
    }
    if (cmd == "log") {
        size_t n = w.size() >= 2 ? std::strtoul(w[1].c_str(), nullptr, 10) : 20;
        const auto& recent = engine::Log::Recent();
        size_t from = recent.size() > n ? recent.size() - n : 0;
        for (size_t i = from; i < recent.size(); ++i)
            out_ << "[" << engine::Log::LevelName(recent[i].level) << "] " << recent[i].text << "\n";
        return true;
    }
    if (cmd == "quit") {
        quit_ = true;
        return true;
    }
    if (const engine::ScriptCommand* command = engine::FindScriptCommand(cmd)) {
        std::vector<std::string> args(w.begin() + 1, w.end());
        std::string text;
        error = (*command)(args, text);
        if (!text.empty()) out_ << text << (text.back() == '\n' ? "" : "\n");
        return error.empty();
    }
    error = "unknown command \"" + cmd + "\"";
    return false;
}

bool StrictNamesHold(std::string& error) {
    if (!engine::NameErrors::Strict() || engine::NameErrors::Count() == 0) return true;
    error = "a call by name failed (--strict-names): " + engine::NameErrors::First();
    return false;
}

int Script::RunAll(std::istream& in, const std::string& sourceName, std::ostream& err) {
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(in, line)) {
        ++number;
        std::string error;
        if (!RunLine(line, error) || !StrictNamesHold(error)) {
            err << sourceName << ":" << number << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace app
