/*
 * Runs the registered library benchmarks first and then the side-by-side tables, all from one
 * argument list. The crowd options are removed before the library parses the rest, while the
 * filter stays visible to the tables. Text output goes through a shared stream that is redirected
 * for the length of a JSON run.
 */
#include "bench/BenchMain.h"

#include <benchmark/benchmark.h>

#include <string_view>

#include "bench/CarBench.h"
#include "bench/CrowdBench.h"
#include "bench/DayBench.h"
#include "bench/LineJsonReporter.h"
#include "bench/NpcBench.h"
#include "bench/StartupBench.h"
#include "engine/core/Log.h"
#include "engine/core/ParseNumber.h"

namespace bench {

namespace {
std::FILE* g_text = stdout;
}  // namespace

std::FILE* TextOut() {
    return g_text;
}

bool FilterAllows(const std::vector<std::string>& args, std::string_view name) {
    // This is a plain, case-sensitive substring test, not a regular expression match, and the
    // first filter argument decides. "--benchmark_filter=BM_CrowdLayer" therefore allows "Crowd"
    // and not "Npc".
    for (const auto& a : args)
        if (a.rfind("--benchmark_filter=", 0) == 0) return a.find(name) != std::string::npos;
    return true;
}

namespace {

// Takes the crowd cases' own options out of the arguments; false with a message on a bad value.
bool TakeCrowdOptions(std::vector<std::string>& args) {
    const struct {
        const char* prefix;
        int CrowdOptions::*field;
    } options[] = {{"--crowd-characters=", &CrowdOptions::characters}, {"--crowd-capacity=", &CrowdOptions::capacity}};
    for (auto it = args.begin(); it != args.end();) {
        bool taken = false;
        for (const auto& o : options) {
            if (it->rfind(o.prefix, 0) != 0) continue;
            const std::string value = it->substr(std::string_view(o.prefix).size());
            int n = 0;
            if (!engine::ParseWhole(value, n) || n < 1 || n > 100000) {
                std::fprintf(stderr, "karstvale bench: %s takes a whole number from 1 to 100000, not \"%s\"\n",
                             o.prefix, value.c_str());
                return false;
            }
            CrowdSettings().*o.field = n;
            taken = true;
        }
        // erase returns the element after the removed one, so the loop advances only when nothing
        // was taken.
        it = taken ? args.erase(it) : it + 1;
    }
    return true;
}

}  // namespace

int RunAll(const std::vector<std::string>& given, bool json) {
    std::vector<std::string> args = given;
    if (!TakeCrowdOptions(args)) return 2;
    std::vector<std::string> owned = {"karstvale-bench"};
    owned.insert(owned.end(), args.begin(), args.end());
    // The pointers refer into `owned`, which must not change while the library uses them.
    // Initialize strips its flags from argv and argc only, so `args` still holds the filter for
    // the later checks.
    std::vector<char*> argv;
    for (auto& a : owned) argv.push_back(a.data());
    int argc = static_cast<int>(argv.size());
    engine::Log::SetEnabled(false);
    benchmark::Initialize(&argc, argv.data());
    if (benchmark::ReportUnrecognizedArguments(argc, argv.data())) return 2;
    // With --json, standard output carries only JSON objects, one a line; text goes to stderr.
    g_text = json ? stderr : stdout;
    LineJsonReporter lines(stdout);
    if (json)
        benchmark::RunSpecifiedBenchmarks(&lines);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The cases run even after an earlier one has failed; one failure is enough to make the final
    // status 1.
    int status = FilterAllows(args, "Crowd") ? RunCrowdBenchmark(json) : 0;
    if (FilterAllows(args, "Npc") && RunNpcBenchmark(json) != 0) status = 1;
    if (RunStartupBenchmark(args, json) != 0) status = 1;
    if (RunCarBenchmark(args, json) != 0) status = 1;
    if (RunDayBenchmark(args, json) != 0) status = 1;
    engine::Log::SetEnabled(true);
    g_text = stdout;
    return status;
}

}  // namespace bench
