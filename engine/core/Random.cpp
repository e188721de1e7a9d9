/*
 * Draws integers and floats from one shared 64-bit state: both Range() overloads go through
 * Next(), so a draw of either kind moves the same sequence on by one step.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

// splitmix64: small, fast and the same on every machine.
uint64_t Random::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Random::Seed(uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ull + 1; }

int Random::Range(int lo, int hi) {
    if (hi < lo) {
        int t = lo;
        lo = hi;
        hi = t;
    }
    // Counted in 64 bits because the full int range holds 2^32 values. Range(-2, 3) gives a span
    // of 6, and a remainder of 0 to 5 lands on -2 to 3.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<int64_t>(Next() % span));
}

// The top 24 bits fit a float exactly; dividing by 2^24 - 1 lets the result reach 1 as well as 0.
float Random::value() { return static_cast<float>((Next() >> 40) / double((1ull << 24) - 1)); }

float Random::Range(float lo, float hi) { return lo + (hi - lo) * value(); }

}  // namespace engine
