/*
 * Pairs each of the six members of a cast result with a string equal to its name, so the reflector
 * reaches them through member pointers.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void RaycastHit::Reflect(RecordReflector<RaycastHit>& r) {
    r.field("point", &RaycastHit::point)
        .field("normal", &RaycastHit::normal)
        .field("distance", &RaycastHit::distance)
        .field("collider", &RaycastHit::collider)
        .field("rigidbody", &RaycastHit::rigidbody)
        .field("transform", &RaycastHit::transform);
}

}  // namespace engine
