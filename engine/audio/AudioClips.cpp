/*
 * Turns the tab-separated clip table into entries_, where a clip's handle is simply its index.
 * LoadTable replaces the whole list, so handles taken before a reload may then mean another clip
 * or none. PublishNames must follow each change of entries_, because Load searches byPath_ and the
 * authored clip fields go through the enum names, and both are rebuilt there.
 */
#include "engine/audio/AudioClips.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeInfo.h"

namespace engine {

namespace {

// Name and Folder return references, so an invalid clip needs a string that outlives the call.
const std::string kEmpty;
constexpr const char* kTablePath = "sound/clips.tsv";

// Dropping '\r' lets files with Windows line ends parse; tabs stay, since they separate cells.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The cells are views into the line and copy nothing. Empty cells are kept, so "a\tb\t" gives
// three, the last one empty.
void SplitTabs(std::string_view line, std::vector<std::string_view>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        out.push_back(Trim(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start)));
        if (tab == std::string_view::npos) return;
        start = tab + 1;
    }
}

bool ParseLength(std::string_view text, float& out) {
    float v = 0;
    if (!ParseFinite(text, v) || v < 0) return false;
    out = v;
    return true;
}

bool IsHeader(const std::vector<std::string_view>& cells) {
    return !cells.empty() && cells[0] == "folder";
}

}  // namespace

AudioClip AudioClips::Load(std::string_view path) {
    // PathHash and equal_to<> are transparent, so the search needs no temporary std::string.
    auto it = byPath_.find(path);
    if (it != byPath_.end()) return static_cast<AudioClip>(it->second);
    LogError("audio: no clip \"{}\"", path);
    return AudioClip::None;
}

void AudioClips::LoadAll(std::string_view folder, std::vector<AudioClip>& out) {
    // Matches are appended; what the caller already has in out stays.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].folder == folder) out.push_back(static_cast<AudioClip>(i));
    }
}

bool AudioClips::IsValid(AudioClip clip) {
    auto i = static_cast<int32_t>(clip);
    return i >= 0 && static_cast<size_t>(i) < entries_.size();
}

const std::string& AudioClips::Name(AudioClip clip) {
    return IsValid(clip) ? entries_[static_cast<size_t>(clip)].name : kEmpty;
}

const std::string& AudioClips::Folder(AudioClip clip) {
    return IsValid(clip) ? entries_[static_cast<size_t>(clip)].folder : kEmpty;
}

float AudioClips::Length(AudioClip clip) {
    return IsValid(clip) ? entries_[static_cast<size_t>(clip)].length : 0;
}

size_t AudioClips::Count() {
    return entries_.size();
}

bool AudioClips::LoadTable(std::string_view text, std::string& errors) {
    entries_.clear();
    std::vector<std::string_view> cells;
    size_t lineNo = 0;
    bool ok = true;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        // Blank and comment lines count too, so reported numbers match the file as an editor shows
        // it.
        ++lineNo;
        // The empty test must come first: front() on an empty view is undefined.
        if (Trim(line).empty() || Trim(line).front() == '#') continue;
        SplitTabs(line, cells);
        if (IsHeader(cells)) continue;
        Entry e;
        // The size test guards the cell accesses after it, and ParseLength fills e.length as the
        // last part of the condition.
        if (cells.size() != 3 || cells[0].empty() || cells[1].empty() || !ParseLength(cells[2], e.length)) {
            errors += fmt::format("line {}: expected folder, file name and a length in seconds\n", lineNo);
            ok = false;
            continue;
        }
        e.folder = std::string(cells[0]);
        e.name = std::string(cells[1]);
        entries_.push_back(std::move(e));
    }
    // Runs even after bad rows, so the good ones can be found.
    PublishNames();
    return ok;
}

bool AudioClips::LoadFromAssets() {
    std::string text;
    if (!Resources::ReadAssetFile(kTablePath, text)) {
        entries_.clear();
        PublishNames();
        LogWarning("audio: clip list {} not found; no clips", kTablePath);
        return false;
    }
    std::string errors;
    if (!LoadTable(text, errors)) LogError("audio: {} has bad rows:\n{}", kTablePath, errors);
    return errors.empty();
}

// Clip fields of components are authored by path ("Sound_SE/hit1"): the clip type reads and
// writes through the enum names, which are the list's paths.
void AudioClips::PublishNames() {
    std::vector<EnumItem> items;
    items.reserve(entries_.size() + 1);
    items.push_back({"None", -1});
    byPath_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        std::string path = entries_[i].folder + "/" + entries_[i].name;
        // This must stay ahead of the push_back below, which moves path away. In a path listed
        // twice the later entry keeps its index but Load does not return it.
        byPath_.emplace(path, static_cast<int32_t>(i));  // the first of a path listed twice
        items.push_back({std::move(path), static_cast<int64_t>(i)});
    }
    RegisterEnum<AudioClip>("AudioClip", std::move(items));
}

}  // namespace engine
