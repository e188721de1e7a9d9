#pragma once
// The crowd benchmark: 150 characters walking a nav mesh among box obstacles, with ray casts and
// overlap spheres every step, run through our layer and on Bullet and DetourCrowd directly.
namespace bench {

// Runs both cases and prints them side by side (or one JSON object per case, one per line).
// Returns 0, or 1 when the scenario could not be read or a case failed.
int RunCrowdBenchmark(bool json);

}  // namespace bench
