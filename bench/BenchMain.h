#pragma once
// `karstvale bench`: every benchmark of the engine and the game, in one run.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace bench {
int RunAll(const std::vector<std::string>& args, bool json);
// Where a case prints its text lines: standard output, or standard error under --json.
std::FILE* TextOut();
// Whether a side-by-side table runs: unless a --benchmark_filter leaves its name out.
bool FilterAllows(const std::vector<std::string>& args, std::string_view name);
}
