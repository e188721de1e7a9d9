#pragma once
// Where a wheel touches the ground, and how much its tyre slips there.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;

struct WheelHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec3 forwardDir{0, 0, 1};
    Vec3 sidewaysDir{1, 0, 0};
    // Suspension force pushing the body up (N).
    float force = 0;
    // (wheel surface speed - ground speed) / ground speed along the rolling direction (0 when rolling).
    float forwardSlip = 0;
    // Sideways ground speed over forward speed: the tangent of the slip angle.
    float sidewaysSlip = 0;
    Ref<Collider> collider;
};

}  // namespace engine
