#pragma once
// The car benchmark: 20 of the vehicle layer's cars driven by input (gas pedal and a weaving wheel)
// on the car test scene. The layer's own work per physics step (the input, controller and audio steps
// of every car) is printed beside the physics of the same cars driven bare (their wheel colliders
// written directly, the layer switched off), in one run.
#include <string>
#include <vector>

namespace bench {

// Returns 0, or 1 when the car test scene or its compact car cannot be used.
int RunCarBenchmark(const std::vector<std::string>& args, bool json);

}  // namespace bench
