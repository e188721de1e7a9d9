#pragma once
// One ray through the physics world. It walks Bullet's broadphase and tests each candidate collider
// itself: boxes, spheres and capsules exactly (Bullet's convex ray test loses precision against long
// boxes and is slow), other shapes through Bullet. It keeps the nearest hit (ties by collider id) or
// every hit, one per collider. A collider that contains the ray's origin is not reported to casts:
// the exact tests see a start inside for free, the other shapes are asked only once they are hit.
#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <LinearMath/btTransform.h>

#include <vector>

#include "engine/physics/PhysicsSystem.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class RayQuery final : public btBroadphaseRayCallback {
public:
    using Hit = PhysicsSystem::RayCandidate;

    // `all` null: keeps only the nearest hit; otherwise appends every hit to `all` (unsorted).
    RayQuery(const PhysicsSystem& sys, const PhysicsSystem::QueryFilter& filter, const btVector3& from,
             const btVector3& dir, float length, std::vector<Hit>* all);

    bool process(const btBroadphaseProxy* proxy) override;

    bool hasNearest() const { return nearest_.slot >= 0; }
    const Hit& nearest() const { return nearest_; }

private:
    void TestShape(const btCollisionObject& obj, const btCollisionShape& shape, const btTransform& t, int slot);
    bool TestThroughBullet(const btCollisionObject& obj, const btCollisionShape& shape, const btTransform& t, int slot,
                           float reach, float& hitT, btVector3& normal) const;
    void Offer(int slot, float hitT, const btVector3& normal);
    // How far a new hit can lie and still count: the nearest so far, or the whole ray.
    float Reach() const { return all_ || nearest_.slot < 0 ? length_ : nearest_.distance; }

    const PhysicsSystem& sys_;
    const PhysicsSystem::QueryFilter& filter_;
    btVector3 from_, dir_;
    float length_;
    std::vector<Hit>* all_;
    Hit nearest_;
};

}  // namespace engine
