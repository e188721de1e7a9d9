// The world manager's per-frame step in the world scene with its full HUD and no townspeople: the
// place, the clock and its line, the music and sky checks, the buttons, the visibility flags, the
// doors and the frame slots. Only the manager's own step is timed, not the engine's frame around it.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/SystemManager.h"

namespace {

void BM_WorldManagerFrame(benchmark::State& state) {
    auto engine = std::make_unique<engine::Engine>();
    if (!engine->scenes().LoadNow("wkarstvale")) {
        state.SkipWithError("the world scene cannot be loaded");
        return;
    }
    // The scene starts, and every frame slot and the first-frame work have run once.
    for (int i = 0; i < 64; ++i) engine->Step(1.0f / 60.0f);
    game::SystemManager* manager = game::SystemManager::Instance();
    if (!manager) {
        state.SkipWithError("the world scene has no world manager");
        return;
    }
    for (auto _ : state) {
        manager->Update();
        benchmark::ClobberMemory();
    }
    state.counters["game_s"] = manager->GameTime;
}
BENCHMARK(BM_WorldManagerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
