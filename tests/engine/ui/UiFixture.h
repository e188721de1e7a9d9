#pragma once
// A small interface scene for the widget tests: a shown canvas holding widgets beside a probe object
// whose methods the widgets' handlers call by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiProbe.h"
#include "engine/core/Engine.h"
#include "engine/core/ScriptCommands.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    UiTest() { engine::Log::ClearRecent(); }

    // Loads `widgets` (a JSON list of objects) under "Canvas", beside the probe object "Logic".
    void Load(const std::string& widgets) {
        const std::string text = R"({"objects": [
            {"name": "Logic", "components": [{"type": "UiProbe"}]},
            {"name": "Events", "components": [{"type": "EventSystem"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": )" +
                                 widgets + "}]}";
        ASSERT_NE(engine_.scenes().LoadFromText(text, "UiTest"), nullptr) << LogText();
        engine_.Step(1.0f / 60);
    }

    engine::GameObject* At(const std::string& path) const { return engine_.FindPath(path); }
    template <typename T>
    T* Widget(const std::string& path) const {
        engine::GameObject* go = At(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    UiProbe& Probe() const { return *Widget<UiProbe>("Logic"); }

    // Runs the runner's command; returns its error text (empty on success).
    static std::string Run(const std::string& name, const std::vector<std::string>& args) {
        const engine::ScriptCommand* command = engine::FindScriptCommand(name);
        if (!command) return "no command " + name;
        std::string out;
        return (*command)(args, out);
    }

    static std::string LogText() {
        std::string all;
        for (const auto& e : engine::Log::Recent()) all += e.text + "\n";
        return all;
    }
    static size_t Errors() { return engine::Log::CountAtLeast(engine::LogLevel::Error); }

    engine::Engine engine_;
};

// A handler entry of a widget's list calling the probe.
inline std::string ProbeCall(const std::string& method, const std::string& argJson = "") {
    std::string call = R"({"target": "Logic", "component": "UiProbe", "method": ")" + method + "\"";
    if (!argJson.empty()) call += R"(, "arg": )" + argJson;
    return call + "}";
}

}  // namespace uitest
