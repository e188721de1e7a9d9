/*
 * Compares the same crowd scenario run through the engine's layer and directly on the libraries
 * beneath it. The scenario is loaded from its file and then adjusted by the shared command line
 * settings. Two paths use it: the registered benchmarks, which report counters for each case, and
 * RunCrowdBenchmark, which alternates the cases over several rounds and prints the best figures
 * with the layer's overhead.
 */
#include "bench/CrowdBench.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/crowd/CrowdScenario.h"
#include "bench/crowd/DirectCrowdRun.h"
#include "bench/crowd/LayerCrowdRun.h"
#include "engine/core/Log.h"

namespace bench {

namespace {

// A fraction of the direct step time: 0.20 lets the layer take up to 1.2 times as long.
constexpr double kAllowedOverhead = 0.20;
// The cases run in turns and each figure is the best of its rounds, so a busy machine weighs on both
// cases alike.
constexpr int kRounds = 3;

// A default result is not ok, so the first call copies the whole round. Later calls lower the
// times one by one, which may mix rounds, while the hit and destination counts stay those of the
// first round.
void KeepBest(CrowdRunResult& best, const CrowdRunResult& r) {
    if (!best.ok) {
        best = r;
        return;
    }
    best.ok = best.ok && r.ok;
    best.buildMs = std::min(best.buildMs, r.buildMs);
    best.stepMs = std::min(best.stepMs, r.stepMs);
    best.movementMs = std::min(best.movementMs, r.movementMs);
    best.physicsMs = std::min(best.physicsMs, r.physicsMs);
    best.queriesMs = std::min(best.queriesMs, r.queriesMs);
}

bool LoadScenario(CrowdScenario& s) {
    std::string error;
    if (!CrowdScenario::Load(CrowdScenario::DefaultPath(), s, error)) {
        std::fprintf(stderr, "crowd benchmark: %s\n", error.c_str());
        return false;
    }
    const CrowdOptions& o = CrowdSettings();
    // Only positive settings override the file; 0 means the option was not given. Both cases load
    // through here, so they get the same sizes.
    if (o.characters > 0) s.characters = o.characters;
    if (o.capacity > 0) s.capacity = o.capacity;
    return true;
}

std::string JsonLine(const char* name, const CrowdScenario& s, const CrowdRunResult& r) {
    // Doubled braces are how fmt writes a literal brace; single ones are the value slots, filled
    // in the order of the arguments below.
    return fmt::format(
        R"({{"benchmark": "crowd", "case": "{}", "characters": {}, "steps": {}, "step_s": {}, "rounds": {}, )"
        R"("build_ms": {:.3f}, )"
        R"("step_ms": {:.4f}, "movement_ms": {:.4f}, "queries_ms": {:.4f}, "physics_ms": {:.4f}, )"
        R"("ray_hits": {}, "overlap_hits": {}, "targets": {}}})",
        name, s.characters, s.steps, s.step, kRounds, r.buildMs, r.stepMs, r.movementMs, r.queriesMs, r.physicsMs,
        r.rayHits, r.overlapHits, r.targets);
}

// Returns the extra cost as a fraction: 1.2 ms against 1.0 ms gives 0.2, and a faster layer gives
// a negative value. A direct time of 0 yields 0 instead of a division by zero.
double Overhead(double layer, double direct) {
    return direct > 0 ? layer / direct - 1.0 : 0.0;
}

void PrintTable(const CrowdScenario& s, const CrowdRunResult& layer, const CrowdRunResult& direct) {
    std::printf(
        "crowd benchmark: %d characters, %d steps of %.3f s, %d rays and %d overlap spheres per step (best of %d)\n",
        s.characters, s.steps, s.step, s.rays, s.spheres, kRounds);
    std::printf("%-22s %12s %12s %10s\n", "ms", "our layer", "direct", "overhead");
    const struct {
        const char* name;
        double a, b;
    } rows[] = {{"nav mesh build", layer.buildMs, direct.buildMs},
                {"step", layer.stepMs, direct.stepMs},
                {"  movement", layer.movementMs, direct.movementMs},
                {"  queries", layer.queriesMs, direct.queriesMs},
                {"  physics step", layer.physicsMs, direct.physicsMs}};
    for (const auto& row : rows)
        std::printf("%-22s %12.4f %12.4f %+9.1f %%\n", row.name, row.a, row.b, 100.0 * Overhead(row.a, row.b));
    // The counts are printed beside the times so a reader can see whether both cases did a similar
    // amount of work; a large gap would make the overhead figure meaningless.
    std::printf("%-22s %12ld %12ld\n", "ray hits", layer.rayHits, direct.rayHits);
    std::printf("%-22s %12ld %12ld\n", "overlap hits", layer.overlapHits, direct.overlapHits);
    std::printf("%-22s %12ld %12ld\n", "destinations", layer.targets, direct.targets);
    // Only the whole step is held to the budget. The mesh build and the single parts are shown for
    // information, and the verdict does not affect the exit status.
    const double stepOverhead = Overhead(layer.stepMs, direct.stepMs);
    std::printf("layer overhead per step: %+.1f %% (budget %+.0f %%): %s\n", 100.0 * stepOverhead,
                100.0 * kAllowedOverhead, stepOverhead <= kAllowedOverhead ? "within" : "OVER");
}

void ReportCounters(benchmark::State& state, const CrowdRunResult& r) {
    // A failed run is marked as skipped with its error, so its zero or partial times are not
    // reported as measurements.
    if (!r.ok) {
        state.SkipWithError(r.error.empty() ? "the crowd run failed" : r.error.c_str());
        return;
    }
    state.counters["build_ms"] = r.buildMs;
    state.counters["step_ms"] = r.stepMs;
    state.counters["movement_ms"] = r.movementMs;
    state.counters["queries_ms"] = r.queriesMs;
    state.counters["physics_ms"] = r.physicsMs;
    state.counters["ray_hits"] = static_cast<double>(r.rayHits);
    state.counters["overlap_hits"] = static_cast<double>(r.overlapHits);
}

// Arg 0: destinations anywhere on the mesh; 1: within 10 m of the character.
void BM_CrowdLayer(benchmark::State& state) {
    CrowdScenario s;
    if (!LoadScenario(s)) {
        state.SkipWithError("no crowd scenario");
        return;
    }
    CrowdRunResult r;
    // A new run object is made for each iteration, so no crowd state carries over. The time the
    // library itself reports includes setup; the counters hold the separate figures.
    for (auto _ : state) r = LayerCrowdRun(s).Run(state.range(0) != 0);
    ReportCounters(state, r);
}

void BM_CrowdDirect(benchmark::State& state) {
    CrowdScenario s;
    if (!LoadScenario(s)) {
        state.SkipWithError("no crowd scenario");
        return;
    }
    CrowdRunResult r;
    for (auto _ : state) r = DirectCrowdRun(s).Run(state.range(0) != 0);
    ReportCounters(state, r);
}

// One iteration is fixed because a run already covers all the scenario's steps. The two arguments
// register each case twice, as near:0 and near:1.
BENCHMARK(BM_CrowdLayer)->ArgName("near")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdDirect)->ArgName("near")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// One instance for the whole program, created on first use. The command line parser writes it
// before any case loads its scenario.
CrowdOptions& CrowdSettings() {
    static CrowdOptions options;
    return options;
}

int RunCrowdBenchmark(bool json) {
    CrowdScenario s;
    if (!LoadScenario(s)) return 1;
    // The earlier log state is remembered instead of assumed: when the whole bench has already
    // switched logging off, it stays off afterwards.
    const bool logWasOn = engine::Log::Enabled();
    engine::Log::SetEnabled(false);
    CrowdRunResult layer, direct;
    for (int round = 0; round < kRounds; ++round) {
        // The table uses destinations anywhere on the mesh; nearby ones are measured only by the
        // registered benchmarks.
        const CrowdRunResult a = LayerCrowdRun(s).Run(false);
        const CrowdRunResult b = DirectCrowdRun(s).Run(false);
        // A failure replaces the best results of both cases with this round's, so the check after
        // the loop sees the failed flag and its error text even when earlier rounds succeeded.
        if (!a.ok || !b.ok) {
            layer = a;
            direct = b;
            break;
        }
        KeepBest(layer, a);
        KeepBest(direct, b);
    }
    engine::Log::SetEnabled(logWasOn);
    if (!layer.ok || !direct.ok) {
        // Both cases are checked, since either or both may have failed in the same round; the
        // colon is printed only when there is an error text to follow it.
        for (const auto& [name, r] : {std::pair<const char*, const CrowdRunResult&>{"layer", layer}, {"direct", direct}})
            if (!r.ok)
                std::fprintf(stderr, "crowd benchmark: the %s case failed%s%s\n", name, r.error.empty() ? "" : ": ",
                             r.error.c_str());
        return 1;
    }
    if (json) {
        std::printf("%s\n%s\n", JsonLine("layer", s, layer).c_str(), JsonLine("direct", s, direct).c_str());
    } else {
        PrintTable(s, layer, direct);
    }
    return 0;
}

}  // namespace bench
