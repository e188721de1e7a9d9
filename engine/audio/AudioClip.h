#pragma once
// A sound clip, named by its resource path "Folder/file" (for example "Sound_SE/hit1"). Clips are
// content: the list under assets/sound/clips.tsv says which exist and how long each plays. A clip
// is a small handle into that list, so fields, arrays and copies of clips cost nothing.
#include <cstdint>

namespace engine {

enum class AudioClip : int32_t { None = -1 };

}  // namespace engine
