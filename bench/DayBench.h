#pragma once
// The day benchmark: a whole game day of the world scene with all its characters, frame by frame.
#include <string>
#include <vector>

namespace bench {

// Runs unless a --benchmark_filter leaves "Day" out; prints the real-time factor, the worst frame
// and where the students were at a few clock marks (or one JSON object). Returns 0, or 1 when the
// world scene cannot be used.
int RunDayBenchmark(const std::vector<std::string>& args, bool json);

}  // namespace bench
