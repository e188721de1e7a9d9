#pragma once
// Start-up to the first world frame, cold (the nav mesh built) beside one with the nav mesh kept on
// disk, as the runner keeps it in the data folder.
#include <string>
#include <vector>

namespace bench {

// Prints both side by side (or one JSON object a line); 0, or 1 when the world cannot start.
int RunStartupBenchmark(const std::vector<std::string>& args, bool json);

}  // namespace bench
