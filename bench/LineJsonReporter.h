#pragma once
// Google Benchmark's cases as one JSON object per line, so `bench --json` is a stream of objects
// like the side-by-side tables' own lines.
#include <benchmark/benchmark.h>

#include <cstdio>

namespace bench {

class LineJsonReporter : public benchmark::BenchmarkReporter {
public:
    explicit LineJsonReporter(std::FILE* out) : out_(out) {}
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

private:
    std::FILE* out_;
};

}  // namespace bench
