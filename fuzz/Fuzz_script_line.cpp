// Any text as script lines: comments are stripped and words split, quoted or not, with the raw rest after
// any number of leading words, as the runner's commands read them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ScriptLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = app::StripComment(text.substr(start, end - start));
        bool unclosed = false;
        const auto words = app::SplitWords(line, std::string::npos, nullptr, &unclosed);
        std::string rest;
        for (size_t after = 0; after <= words.size() && after < 6; ++after) app::SplitWords(line, after, &rest);
        start = end + 1;
    }
    return 0;
}
