/*
 * Process-wide store of text settings, filled from single options or a whole file and read back as
 * text, bool or integer. LoadFile hands its content to LoadText, which passes lines to
 * ParseOption, which checks the key and stores through Set. Errors travel back the same way as
 * text, with empty meaning success. Values stay unparsed until a typed getter reads them.
 */
#include "engine/host/HostSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ParseNumber.h"

namespace engine {

namespace {

// Carriage returns count as blanks, so files with CRLF line ends parse like those with LF.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool ValidKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::string HostSettings::ParseOption(std::string_view option) {
    // The first '=' splits, so "a=b=c" stores "b=c" under "a". An empty value is accepted and
    // counts as set: Get then returns empty text, not the fallback.
    size_t eq = option.find('=');
    if (eq == std::string_view::npos) return fmt::format("host setting \"{}\" is not KEY=VALUE", option);
    std::string_view key = Trim(option.substr(0, eq));
    if (!ValidKey(key)) return fmt::format("host setting \"{}\" has a bad key (letters, digits, . and _)", option);
    Set(std::string(key), std::string(Trim(option.substr(eq + 1))));
    return {};
}

std::string HostSettings::LoadText(std::string_view text) {
    std::string errors;
    size_t lineNo = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = Trim(text.substr(0, nl));
        // The last line may lack a newline: nl is then npos, substr above took the whole rest, and
        // the empty view ends the loop.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        // Counted before blank and comment lines are skipped, so error messages give the line's
        // real position in the file.
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        std::string error = ParseOption(line);
        if (!error.empty()) errors += fmt::format("line {}: {}\n", lineNo, error);
    }
    return errors;
}

std::string HostSettings::LoadFile(const std::string& path) {
    std::error_code ec;
    // Checked first because on some platforms a folder opens as a stream and fails only on
    // reading. With the error code a missing path does not throw; it falls through to the open
    // check.
    if (std::filesystem::is_directory(path, ec)) return fmt::format("host settings file \"{}\" is a folder", path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return fmt::format("cannot read host settings file \"{}\"", path);
    std::ostringstream text;
    text << in.rdbuf();
    std::string errors = LoadText(text.str());
    return errors.empty() ? errors : fmt::format("host settings file \"{}\":\n{}", path, errors);
}

void HostSettings::Set(std::string key, std::string value) {
    // A repeated key replaces the earlier value, so the last one set wins.
    values_[std::move(key)] = std::move(value);
}

bool HostSettings::Has(std::string_view key) {
    return values_.find(key) != values_.end();
}

std::string HostSettings::Get(std::string_view key, std::string_view fallback) {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

bool HostSettings::GetBool(std::string_view key, bool fallback, bool* ok) {
    // A missing key still leaves ok true; only text that is present but unrecognised clears it.
    // The words are matched in lower case only.
    if (ok) *ok = true;
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string& v = it->second;
    if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
    if (v == "false" || v == "0" || v == "no" || v == "off") return false;
    if (ok) *ok = false;
    LogWarning("host: setting {}={} is no bool; using {}", key, v, fallback);
    return fallback;
}

int HostSettings::GetInt(std::string_view key, int fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    int v = 0;
    const std::string& s = it->second;
    if (ParseWhole(s, v)) return v;
    LogWarning("host: setting {}={} is no whole number; using {}", key, s, fallback);
    return fallback;
}

void HostSettings::Clear() {
    values_.clear();
}

}  // namespace engine
