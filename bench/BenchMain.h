#pragma once
// `karstvale bench`: every benchmark of the engine and the game, in one run.
#include <string>
#include <vector>

namespace bench {
int RunAll(const std::vector<std::string>& args, bool json);

// Whether a side-by-side table runs: always, unless a --benchmark_filter leaves out its `name`.
bool TableWanted(const std::vector<std::string>& args, const std::string& name);
}  // namespace bench
