#pragma once
// The result of a cast: where it hit, what it hit and how far along the cast.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<Transform> transform;

    static void Reflect(RecordReflector<RaycastHit>& r);
};

}  // namespace engine
