// The engine's hot paths: one frame of a large scene, and handle resolution.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace {
using namespace engine;

// The hook body is a single increment, so what it adds to a frame is almost entirely the engine's
// cost of calling it.
class BenchUpdate : public Component {
    KV_COMPONENT(BenchUpdate, Component)
public:
    static void Reflect(Reflector<BenchUpdate>&) {}
    void Update() override { ++counter; }
    long counter = 0;
};

class BenchFixed : public Component {
    KV_COMPONENT(BenchFixed, Component)
public:
    // Invoke finds its target by this name, so the string has to match the one passed in
    // BenchScene.
    static void Reflect(Reflector<BenchFixed>& r) { r.method("Later", &BenchFixed::Later); }
    void FixedUpdate() override { ++counter; }
    void Later() { ++counter; }
    // Never finishes: each resume adds one and suspends until the next frame, so a started routine
    // costs one resume per frame for the whole run.
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            ++counter;
        }
    }
    long counter = 0;
};

KV_REGISTER_COMPONENT(BenchUpdate);
KV_REGISTER_COMPONENT(BenchFixed);

constexpr int kObjects = 10000;
constexpr int kUpdaters = 300;
constexpr int kFixed = 300;
constexpr int kCalls = 1000;
constexpr int kRoutines = 200;
constexpr float kFrame = 0.02f;  // one fixed step a frame

struct BenchScene {
    // Declared before refs so that it is destroyed after them, members being torn down in reverse
    // order.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<Ref<GameObject>> refs;

    BenchScene() {
        refs.reserve(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            GameObject* go = engine->CreateGameObject("Object");
            refs.emplace_back(go);
            if (i < kUpdaters) go->AddComponent<BenchUpdate>();
            // Objects 0 to 299 get BenchUpdate and 300 to 599 BenchFixed; the other 9,400 carry
            // neither and only add to the scene's size.
            if (i >= kUpdaters && i < kUpdaters + kFixed) {
                auto* f = go->AddComponent<BenchFixed>();
                // Pending calls far in the future: they stay queued for the whole run.
                for (int c = 0; c < kCalls / kFixed + 1; ++c) f->Invoke("Later", 1e6f + static_cast<float>(c));
                // True for objects 300 to 499, so 200 of the 300 fixed-step objects also run a
                // routine.
                if (i - kUpdaters < kRoutines) f->StartCoroutine(f->Loop());
            }
        }
        // These frames run before any timing, which keeps first-frame work out of the measured
        // loop.
        engine->StepFrames(5, kFrame);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    BenchScene scene;
    for (auto _ : state) scene.engine->Step(kFrame);
    const double hooks = kUpdaters + kFixed;
    state.counters["hook_calls_per_frame"] = hooks;
    state.counters["routines"] = kRoutines;
    // Read from the queue because the division rounds: 1000 / 300 + 1 = 4 calls on each of 300
    // objects queue 1200, not kCalls.
    state.counters["pending_calls"] = static_cast<double>(scene.engine->calls().pending());
    // Every Update, FixedUpdate and routine resume counts as one call (the frame's cost over them).
    state.counters["per_hook_call"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * (hooks + kRoutines), benchmark::Counter::kIsRate |
                                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_RefResolve(benchmark::State& state) {
    BenchScene scene;
    long found = 0;
    for (auto _ : state) {
        for (const auto& r : scene.refs) found += r.get() != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.counters["per_resolve"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RefResolve)->Unit(benchmark::kMicrosecond);

}  // namespace
