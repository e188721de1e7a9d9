#pragma once
// What one run of the crowd benchmark measured: milliseconds per step and per part.
#include <string>

namespace bench {

struct CrowdRunResult {
    bool ok = false;
    double buildMs = 0;     ///< nav mesh build
    double stepMs = 0;      ///< whole step: movement + physics + queries
    double movementMs = 0;  ///< targets, velocities, agent sync and the crowd update
    double physicsMs = 0;   ///< the physics step
    double queriesMs = 0;   ///< ray casts and overlap spheres
    long rayHits = 0;
    long overlapHits = 0;
    long targets = 0;  ///< destinations handed out
    std::string error;  ///< why the run stopped, when it did
};

}  // namespace bench
