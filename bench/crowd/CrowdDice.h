#pragma once
// The seeded draws of the crowd benchmark. Both cases make the same draws in the same order, so they
// do the same work.
#include <random>

#include "engine/core/Math.h"

namespace bench {

class CrowdDice {
public:
    explicit CrowdDice(uint64_t seed) : rng_(static_cast<std::mt19937::result_type>(seed)) {}

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    int Index(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
    engine::Vec3 Direction() {
        for (;;) {
            const engine::Vec3 v(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
            const float len = glm::length(v);
            if (len > 0.01f && len <= 1.0f) return v / len;
        }
    }
    engine::Vec3 InBall(float radius) {
        for (;;) {
            const engine::Vec3 v(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
            if (glm::length(v) <= 1.0f) return v * radius;
        }
    }

private:
    std::mt19937 rng_;
};

}  // namespace bench
