/*
 * Holds one global clock in static members. The public setters change only the time scale, the
 * fixed step and the maximum delta; the other values are private and left to the friend Engine.
 * The fixed-step flag switches what deltaTime() and time() return, so the same calls suit both
 * kinds of update.
 */
#pragma once
// Frame and fixed-step time. During FixedUpdate and the physics step, deltaTime reads the fixed step.
#include <cstdint>

namespace engine {

class Time {
public:
    // In a fixed step this is the full step, 0.02 by default, at a scale of 0.5 as well as 2, and
    // 0 at scale 0.
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ * (timeScale_ > 0 ? 1.0f : 0.0f) : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static double time() { return inFixedStep_ ? fixedTime_ : time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return unscaledTime_; }
    static double fixedTime() { return fixedTime_; }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    // Zero, negative and NaN input fail the comparison and become 0.0001, so the step stays
    // positive.
    static void setFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0.0001f ? s : 0.0001f; }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void setMaximumDeltaTime(float s) { maximumDeltaTime_ = s > 0.001f ? s : 0.001f; }
    static int64_t frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

private:
    friend class Engine;
    static void Reset();
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline float timeScale_ = 1;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
