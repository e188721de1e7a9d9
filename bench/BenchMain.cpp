#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"

namespace bench {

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
    engine::Log::SetEnabled(true);
    return 0;
}

}  // namespace bench
