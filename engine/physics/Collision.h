#pragma once
// What a collision hook receives: the other collider (its object, tag and layer through it), its
// rigid body, the relative velocity at the moment of contact and the contact points.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<Transform> transform;
    Ref<GameObject> gameObject;
    // Velocity of the other body relative to this one, taken before the step resolved the contact
    // (so an impact reports the closing speed, not the speed after the bounce).
    Vec3 relativeVelocity{0, 0, 0};
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // The contact at index i; a default point when out of range.
    ContactPoint GetContact(int i) const;
};

}  // namespace engine
