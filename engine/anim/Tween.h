#pragma once
// Small looping effects on a transform: a ping-pong of its local scale or local position between
// where it is now and a goal, on scaled time, until killed. AnimSystem runs them each frame.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

struct TweenHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

enum class TweenProperty { LocalScale, LocalPosition };

class Tween {
public:
    // From the current value to `to` in `seconds` (eased in and out), back again, and so on.
    static TweenHandle PingPongScale(Transform& target, const Vec3& to, float seconds);
    static TweenHandle PingPongLocalPosition(Transform& target, const Vec3& to, float seconds);
    // Stops the effect and leaves the transform as it is; the handle is cleared.
    static void Kill(TweenHandle& handle);
    static void KillAll(const Transform& target);
    static bool IsActive(TweenHandle handle);
};

}  // namespace engine
