#pragma once
// `karstvale bench`: every benchmark of the engine and the game, in one run.
#include <string>
#include <vector>

namespace bench {
int RunAll(const std::vector<std::string>& args, bool json);
}
