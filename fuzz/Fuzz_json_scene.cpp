// Any text as JSON and then as a scene file: the reader answers a value or an error (nesting, numbers,
// bad text), and the scene builder reports what it cannot use and loads the rest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Engine* engine = [] {
        engine::Log::SetEnabled(false);
        return new engine::Engine();
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Value value;
    std::string error;
    if (engine::Value::Parse(text, value, error)) (void)value.toJson();
    engine->scenes().LoadFromText(text, "Fuzz");
    engine->Step(1.0f / 60.0f);
    return 0;
}
