/*
 * Lets a test play states and read back which events arrived, without an asset file. SetUp parses
 * kTestController and puts it in the cache as "test/Person"; MakeAnimator builds an object that
 * uses it and carries an EventProbe; Run advances the engine in equal frames. Events reach the
 * probe through its reflected methods and end up in its list of calls in the order they came.
 */
#pragma once
// Shared fixture of the animation tests: an engine, a controller registered under a name, and a
// component that records the animation events it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"

namespace animtest {

class EventProbe final : public engine::Component {
    KV_COMPONENT(EventProbe, engine::Component)
public:
    static void Reflect(engine::Reflector<EventProbe>& r) {
        // Events look methods up by these names, so a new handler must be listed here to be
        // called.
        r.method("Foot", &EventProbe::Foot).method("Say", &EventProbe::Say).method("Count", &EventProbe::Count);
    }
    void Foot() { calls.push_back("Foot"); }
    void Say(const std::string& text) { calls.push_back("Say:" + text); }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
    // Compares whole entries: after Say("hello") the count of "Say:hello" is 1 and that of "Say"
    // is 0.
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
    std::vector<std::string> calls;
};

// Base Layer: Idle (loop, 1 s), Walk (loop, 1 s, "Foot" at 0.5), Wave (once, 2 s, "Say" at 0.25
// and "Count" at 1), Run (loop, 0.5 s at speed 2); Upper: Hold (loop), Raise (once).
inline const char* kTestController = R"({
  "parameters": [
    {"name": "Forward", "type": "float", "default": 0.5},
    {"name": "State", "type": "int", "default": 3},
    {"name": "Open", "type": "bool"},
    {"name": "Jump", "type": "trigger"}
  ],
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle", "states": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Walk", "length": 1, "loop": true, "tag": "Move", "events": [{"time": 0.5, "method": "Foot"}]},
      {"name": "Wave", "length": 2, "events": [
        {"time": 1, "method": "Count", "argument": 7},
        {"time": 0.25, "method": "Say", "argument": "hello"}]},
      {"name": "Run", "length": 0.5, "loop": true, "speed": 2}
    ]},
    {"name": "Upper", "states": [
      {"name": "Hold", "length": 1, "loop": true},
      {"name": "Raise", "length": 1}
    ]}
  ]
})";

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto controller = engine::AnimatorController::FromJson("test/Person", kTestController, error);
        ASSERT_TRUE(controller) << error;
        engine::AnimatorController::AddToCache("test/Person", controller);
        // Comes last, so that messages from parsing the controller do not show up in Warnings().
        engine::Log::ClearRecent();
    }
    // The time scale is set through a static call, so a test that stops time must not leave it at
    // 0 for the next one.
    void TearDown() override { engine::Time::setTimeScale(1); }

    // The fixture's probe is replaced on each call, so with several animators it is the last
    // one's. A test that needs an earlier probe must keep its own pointer.
    engine::Animator* MakeAnimator(const char* name = "Body") {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* a = go->AddComponent<engine::Animator>();
        a->controller = "test/Person";
        probe = go->AddComponent<EventProbe>();
        return a;
    }
    void Run(float seconds, float frame = 0.125f) {
        // Rounds to the nearest whole frame: 0.375 s gives 3 frames, while 0.3 s gives 2 and so
        // only 0.25 s. The default frame of 0.125 is exact in binary, so sums land exactly on
        // event times such as 0.5.
        int frames = static_cast<int>(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) engine_.Step(frame);
    }
    static size_t Warnings() { return engine::Log::CountAtLeast(engine::LogLevel::Warning); }

    engine::Engine engine_;
    EventProbe* probe = nullptr;
};

}  // namespace animtest
