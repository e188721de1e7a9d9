#pragma once
// The clip list: every clip the game can load, found by folder and file name. Loaded from
// assets/sound/clips.tsv (folder, file name, length in seconds; tab-separated) when the engine
// starts; tests may install a list of their own.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClips {
public:
    // The clip at "Folder/file"; AudioClip::None and an error in the log when there is none.
    static AudioClip Load(std::string_view path);
    // Every clip of a folder, in list order.
    static void LoadAll(std::string_view folder, std::vector<AudioClip>& out);

    static bool IsValid(AudioClip clip);
    // File name without folder ("hit1"); empty for an invalid clip.
    static const std::string& Name(AudioClip clip);
    static const std::string& Folder(AudioClip clip);
    // Length in seconds; 0 for an invalid clip.
    static float Length(AudioClip clip);
    static size_t Count();

    // Replaces the list with the rows of a clip table. Bad rows are reported (with their line)
    // and skipped; the good rows are kept. Returns false when any row was bad.
    static bool LoadTable(std::string_view text, std::string& errors);
    // Reads assets/sound/clips.tsv; a missing file leaves an empty list and a warning.
    static bool LoadFromAssets();

private:
    struct Entry {
        std::string folder;
        std::string name;
        float length = 0;
    };
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static void PublishNames();
    static inline std::vector<Entry> entries_;
    // "Folder/file" to the first clip of that path.
    static inline std::unordered_map<std::string, int32_t, PathHash, std::equal_to<>> byPath_;
};

}  // namespace engine
