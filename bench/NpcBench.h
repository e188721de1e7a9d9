#pragma once
// The NPC benchmark: 150 NPC bodies on the world scene's nav mesh in a school morning, in the worst
// normal case and under a sweep of the distance penalty, beside the same bodies and agents on Bullet
// and DetourCrowd directly.
namespace bench {

// Runs every case and prints them side by side (or one JSON object per case, one per line).
// Returns 0, or 1 when the world scene or the NPC body template could not be used.
int RunNpcBenchmark(bool json);

}  // namespace bench
