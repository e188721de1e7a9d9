#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {
constexpr size_t kRecentLimit = 2000;

struct LogState {
    std::vector<LogEntry> recent;
    std::vector<std::pair<int, Log::Sink>> sinks;
    bool enabled = true;
    bool echo = false;
    int nextSink = 1;
    size_t counts[3] = {0, 0, 0};
};

LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (!s.enabled) return;
    LogEntry entry{level, Printable(text)};
    s.counts[static_cast<int>(level)]++;
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.text.c_str());
    for (auto& [id, sink] : s.sinks) sink(entry);
    if (s.recent.size() >= kRecentLimit) s.recent.erase(s.recent.begin(), s.recent.begin() + kRecentLimit / 2);
    s.recent.push_back(std::move(entry));
}

std::string Log::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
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
    return out;
}

const std::vector<LogEntry>& Log::Recent() { return State().recent; }
void Log::ClearRecent() {
    State().recent.clear();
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
