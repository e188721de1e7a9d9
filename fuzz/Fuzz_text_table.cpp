// Any text as the clip table (tab-separated rows of folder, name and length): bad rows are reported with
// their line and skipped, never read past or taken for numbers they are not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/AudioClips.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetEnabled(false);
    std::string errors;
    engine::AudioClips::LoadTable(std::string_view(reinterpret_cast<const char*>(data), size), errors);
    return 0;
}
