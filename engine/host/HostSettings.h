#pragma once
// What the headless host answers with: KEY=VALUE settings from the runner's `--host KEY=VALUE`
// options and from a settings file (one KEY=VALUE a line, # comments). They outlive engines, so
// the runner can pass them before it makes one; an engine reads them when it starts.
//
// Keys the host reads: a host function's name ("AdSwitch=true") answers that call; "rewardvideo"
// is success, failure or none; "answer.NAME=MESSAGE" makes the host answer the call NAME with the
// message MESSAGE (no argument) to the receiver; "channel" is sent once to the receiver; "receiver" names the scene
// object that gets the host's messages; device.model, device.memory, platform, language, app.id,
// app.version, screen.width, screen.height, screen.orientation, targetFrameRate describe the device.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class HostSettings {
public:
    // "KEY=VALUE"; returns an error message, empty when it was taken.
    static std::string ParseOption(std::string_view option);
    // Reads a settings file; returns the errors (bad lines are skipped, good ones kept).
    static std::string LoadFile(const std::string& path);
    static std::string LoadText(std::string_view text);

    static void Set(std::string key, std::string value);
    static bool Has(std::string_view key);
    static std::string Get(std::string_view key, std::string_view fallback = {});
    // A bool setting: true/false, 1/0, yes/no, on/off; `ok` false when the text is none of them.
    static bool GetBool(std::string_view key, bool fallback, bool* ok = nullptr);
    static int GetInt(std::string_view key, int fallback);
    static void Clear();
    static const std::map<std::string, std::string, std::less<>>& All() { return values_; }

private:
    static inline std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
