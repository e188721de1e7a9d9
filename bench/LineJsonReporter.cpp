/*
 * Turns Google Benchmark's callbacks into one compact JSON object per line on the given stream,
 * first the machine's context and then each run, flushing after every callback so that a reader of
 * the stream gets whole lines early.
 */
#include "bench/LineJsonReporter.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace bench {

namespace {

// JSON has no infinities or NaNs; a figure that is not finite is written as null.
nlohmann::json Figure(double v) {
    return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr);
}

}  // namespace

bool LineJsonReporter::ReportContext(const Context& context) {
    nlohmann::json line = {{"context", {{"executable", Context::executable_name ? Context::executable_name : ""},
                                        {"cpus", context.cpu_info.num_cpus},
                                        {"mhz_per_cpu", context.cpu_info.cycles_per_second / 1e6}}}};
    std::fprintf(out_, "%s\n", line.dump().c_str());
    std::fflush(out_);
    // True tells the library to go on and run the benchmarks.
    return true;
}

void LineJsonReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        nlohmann::json line = {{"benchmark", "google"},
                               {"name", run.benchmark_name()},
                               {"iterations", run.iterations},
                               {"real_time", Figure(run.GetAdjustedRealTime())},
                               {"cpu_time", Figure(run.GetAdjustedCPUTime())},
                               {"time_unit", benchmark::GetTimeUnitString(run.time_unit)}};
        // The key is present only on a failed run, so readers can test for it.
        if (run.error_occurred) line["error"] = run.error_message;
        // Indexing creates the "counters" object on first use; a run without counters has no such
        // key.
        for (const auto& [name, counter] : run.counters) line["counters"][name] = Figure(counter.value);
        std::fprintf(out_, "%s\n", line.dump().c_str());
    }
    std::fflush(out_);
}

}  // namespace bench
