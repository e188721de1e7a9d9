#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

#include "bench/CarBench.h"
#include "bench/CrowdBench.h"
#include "bench/DayBench.h"
#include "bench/NpcBench.h"
#include "engine/core/Log.h"

namespace bench {
bool TableWanted(const std::vector<std::string>& args, const std::string& name) {
    for (const auto& a : args)
        if (a.rfind("--benchmark_filter=", 0) == 0) return a.find(name) != std::string::npos;
    return true;
}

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
    int status = TableWanted(args, "Crowd") ? RunCrowdBenchmark(json) : 0;
    if (TableWanted(args, "Npc") && RunNpcBenchmark(json) != 0) status = 1;
    if (RunCarBenchmark(args, json) != 0) status = 1;
    if (RunDayBenchmark(args, json) != 0) status = 1;
    engine::Log::SetEnabled(true);
    return status;
}

}  // namespace bench
