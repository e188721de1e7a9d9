#pragma once
// The engine's log: three levels, a sink tests can read, and an off switch.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Write(LogLevel level, std::string_view text);
    // Formats the line into the log's own buffer and writes it. The log keeps its entries' storage
    // (dropped entries give theirs to new ones), so a logged line allocates nothing once warm.
    static void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args);
    // Keeps the last entries in memory (the runner's `log` command and tests read them).
    static const std::vector<LogEntry>& Recent();
    static void ClearRecent();
    static void SetEnabled(bool on);
    static bool Enabled();
    // Echo to stderr (the runner turns it on; tests keep it quiet).
    static void SetEcho(bool on);
    // Extra sink; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static size_t CountAtLeast(LogLevel level);
    // Text safe to show on a terminal: control characters (but line breaks and tabs) become \xNN, so a
    // name from a save or a scene file cannot send control codes. Every entry is written so.
    static std::string Printable(std::string_view text);
    static const char* LevelName(LogLevel level);
};

template <typename... A>
void LogInfo(fmt::format_string<A...> f, A&&... a) {
    if (Log::Enabled()) Log::WriteFormatted(LogLevel::Info, f, fmt::make_format_args(a...));
}
template <typename... A>
void LogWarning(fmt::format_string<A...> f, A&&... a) {
    if (Log::Enabled()) Log::WriteFormatted(LogLevel::Warning, f, fmt::make_format_args(a...));
}
template <typename... A>
void LogError(fmt::format_string<A...> f, A&&... a) {
    if (Log::Enabled()) Log::WriteFormatted(LogLevel::Error, f, fmt::make_format_args(a...));
}

}  // namespace engine
