#include "engine/core/Log.h"

#include <cstdio>
#include <iterator>
#include <utility>

namespace engine {
namespace {
constexpr size_t kRecentLimit = 2000;
// Room made for each kept line up front, so the first lines allocate no more than later ones.
constexpr size_t kLineRoom = 160;

struct LogState {
    std::vector<LogEntry> recent;
    // Emptied strings of dropped entries, kept for their storage.
    std::vector<std::string> spare;
    // The line being formatted, and the entry the sinks are shown.
    fmt::memory_buffer line;
    LogEntry current{LogLevel::Info, {}};
    // Lines written from inside a sink get an entry of their own (the outer one is still shown).
    int writing = 0;
    std::vector<std::pair<int, Log::Sink>> sinks;
    bool enabled = true;
    bool echo = false;
    int nextSink = 1;
    size_t counts[3] = {0, 0, 0};

    LogState() {
        recent.reserve(kRecentLimit);
        spare.resize(kRecentLimit);
        for (std::string& s : spare) s.reserve(kLineRoom);
        current.text.reserve(kLineRoom);
    }
};

LogState& State() {
    static LogState s;
    return s;
}

void PrintableInto(std::string_view text, std::string& out) {
    out.clear();
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 0x20 && u != 0x7f) || c == '\n' || c == '\t') {
            out.push_back(c);
            continue;
        }
        constexpr char kHex[] = "0123456789abcdef";
        out += "\\x";
        out.push_back(kHex[u >> 4]);
        out.push_back(kHex[u & 15]);
    }
}

// Drops the older half when the list is full, keeping the dropped strings' storage.
void MakeRoom(LogState& s) {
    if (s.recent.size() < kRecentLimit) return;
    const size_t drop = kRecentLimit / 2;
    for (size_t i = 0; i < drop; ++i) s.spare.push_back(std::move(s.recent[i].text));
    for (size_t i = drop; i < s.recent.size(); ++i) {
        s.recent[i - drop].level = s.recent[i].level;
        s.recent[i - drop].text.swap(s.recent[i].text);
    }
    s.recent.erase(s.recent.end() - static_cast<std::ptrdiff_t>(drop), s.recent.end());
}

void Keep(LogState& s, const LogEntry& entry) {
    MakeRoom(s);
    LogEntry& kept = s.recent.emplace_back(LogEntry{entry.level, {}});
    if (!s.spare.empty()) {
        kept.text.swap(s.spare.back());
        s.spare.pop_back();
    }
    kept.text.assign(entry.text);
}

struct Writing {
    explicit Writing(LogState& s) : s_(s) { ++s_.writing; }
    ~Writing() { --s_.writing; }
    LogState& s_;
};
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (!s.enabled) return;
    LogEntry nested{level, {}};
    LogEntry& entry = s.writing == 0 ? s.current : nested;
    entry.level = level;
    PrintableInto(text, entry.text);
    const Writing writing(s);
    s.counts[static_cast<int>(level)]++;
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.text.c_str());
    for (auto& [id, sink] : s.sinks) sink(entry);
    Keep(s, entry);
}

void Log::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args) {
    LogState& s = State();
    if (!s.enabled) return;
    s.line.clear();
    fmt::vformat_to(std::back_inserter(s.line), format, args);
    // Write copies the line before any sink runs, so a sink may format lines of its own.
    Write(level, std::string_view(s.line.data(), s.line.size()));
}

std::string Log::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    PrintableInto(text, out);
    return out;
}

const std::vector<LogEntry>& Log::Recent() { return State().recent; }
void Log::ClearRecent() {
    LogState& s = State();
    for (LogEntry& e : s.recent) s.spare.push_back(std::move(e.text));
    s.recent.clear();
    for (auto& c : State().counts) c = 0;
}
void Log::SetEnabled(bool on) { State().enabled = on; }
bool Log::Enabled() { return State().enabled; }
void Log::SetEcho(bool on) { State().echo = on; }

int Log::AddSink(Sink sink) {
    LogState& s = State();
    s.sinks.emplace_back(s.nextSink, std::move(sink));
    return s.nextSink++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

size_t Log::CountAtLeast(LogLevel level) {
    size_t n = 0;
    for (int l = static_cast<int>(level); l < 3; ++l) n += State().counts[l];
    return n;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace engine
