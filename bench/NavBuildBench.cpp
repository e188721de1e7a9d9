// The nav mesh of the world scene, made again as a scene load makes it: the walkable geometry
// gathered, the Recast tiles built (the content cache emptied first) and the agents joined again.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"

namespace {

void BM_WorldNavMeshBuild(benchmark::State& state) {
    auto engine = std::make_unique<engine::Engine>();
    engine::NavSystem* nav = engine->system<engine::NavSystem>();
    if (!nav || !engine->scenes().LoadNow("wkarstvale") || !nav->mesh()) {
        state.SkipWithError("the world scene cannot be loaded with a nav mesh");
        return;
    }
    double buildSeconds = 0;
    for (auto _ : state) {
        nav->cache().ClearMemory();
        if (!nav->Rebuild()) {
            state.SkipWithError("the world's nav mesh could not be built");
            return;
        }
        buildSeconds += nav->lastBuildSeconds();
    }
    state.counters["recast_ms"] = 1000 * buildSeconds / static_cast<double>(state.iterations());
    state.counters["tiles"] = static_cast<double>(nav->mesh()->data().tiles.size());
}
BENCHMARK(BM_WorldNavMeshBuild)->Unit(benchmark::kMillisecond);

}  // namespace
