#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

#include "bench/CarBench.h"
#include "bench/CrowdBench.h"
#include "bench/DayBench.h"
#include "bench/NpcBench.h"
#include "engine/core/Log.h"

namespace bench {
namespace {

// The crowd comparison prints its own side-by-side table; it runs unless a filter leaves it out.
bool WantsCrowdTable(const std::vector<std::string>& args) {
    for (const auto& a : args)
        if (a.rfind("--benchmark_filter=", 0) == 0) return a.find("Crowd") != std::string::npos;
    return true;
}

// The NPC comparison likewise, unless a filter leaves it out.
bool WantsNpcTable(const std::vector<std::string>& args) {
    for (const auto& a : args)
        if (a.rfind("--benchmark_filter=", 0) == 0) return a.find("Npc") != std::string::npos;
    return true;
}

}  // namespace

int RunAll(const std::vector<std::string>& args, bool json) {
    std::vector<std::string> owned = {"karstvale-bench"};
    if (json) owned.push_back("--benchmark_format=json");
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : owned) argv.push_back(a.data());
    int argc = static_cast<int>(argv.size());
    engine::Log::SetEnabled(false);
    benchmark::Initialize(&argc, argv.data());
    if (benchmark::ReportUnrecognizedArguments(argc, argv.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    int status = WantsCrowdTable(args) ? RunCrowdBenchmark(json) : 0;
    if (WantsNpcTable(args) && RunNpcBenchmark(json) != 0) status = 1;
    if (RunCarBenchmark(args, json) != 0) status = 1;
    if (RunDayBenchmark(args, json) != 0) status = 1;
    engine::Log::SetEnabled(true);
    return status;
}

}  // namespace bench
