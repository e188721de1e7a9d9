#pragma once
// The crowd benchmark: 150 characters walking a nav mesh among box obstacles, with ray casts and
// overlap spheres every step, run through our layer and on Bullet and DetourCrowd directly.
namespace bench {

// Settings of the crowd cases from the bench's command line (0: the scenario file's own).
struct CrowdOptions {
    int characters = 0;  ///< --crowd-characters=N
    int capacity = 0;    ///< --crowd-capacity=N, the agents the crowd holds
};
CrowdOptions& CrowdSettings();

// Runs both cases and prints them side by side (or one JSON object per case, one per line).
// Returns 0, or 1 when the scenario could not be read or a case failed.
int RunCrowdBenchmark(bool json);

}  // namespace bench
