#pragma once
// One point of contact between two colliders, seen from the collider that receives the hook.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;

struct ContactPoint {
    Vec3 point{0, 0, 0};
    // Points from the other collider towards this one.
    Vec3 normal{0, 1, 0};
    // Negative while the colliders overlap.
    float separation = 0;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

}  // namespace engine
