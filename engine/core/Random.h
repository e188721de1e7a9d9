#pragma once
// The one seeded random generator of the game. Integer ranges include both ends.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    static int Range(int minInclusive, int maxInclusive);
    static float Range(float min, float max);
    static float value();  // [0, 1]
    static uint64_t Next();

private:
    static inline uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace engine
