#pragma once
// One overlap query of a sphere through the physics world. It takes the broadphase's candidates as
// Bullet's contact test takes them and decides spheres, capsules and boxes (alone or as a body's
// parts) from their geometry, as Bullet's pair algorithms see them (a box's corners and edges rounded
// by its margin); any other shape, and any part that lies within a hair of touching, goes to Bullet's
// own pair test, so every answer is Bullet's. The geometry saves the pair algorithms' set-up and GJK
// for the many spheres the characters and weapons cast each step.
#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

#include "engine/physics/PhysicsSystem.h"

class btCollisionShape;
class btSphereShape;
class btTransform;
struct btDbvtNode;

namespace engine {

class OverlapQuery final : public btBroadphaseAabbCallback {
public:
    // `probe` holds `sphere` at the query's centre; `bullet` collects what Bullet's pair test reports;
    // `stack` is the broadphase walk's scratch, kept by the caller.
    OverlapQuery(PhysicsSystem& sys, const PhysicsSystem::QueryFilter& filter, btCollisionWorld& world,
                 btCollisionObject& probe, const btSphereShape& sphere, btCollisionWorld::ContactResultCallback& bullet,
                 std::vector<const btDbvtNode*>& stack);

    // Hands each collider the sphere touches to PhysicsSystem::PushOverlap (a collider may come twice).
    void Run();
    bool process(const btBroadphaseProxy* proxy) override;

    enum class Touch { No, Yes, Unsure };
    // Whether a sphere at `centre` touches the shape placed at `t` (Unsure for shapes not decided here).
    static Touch SphereTouches(const btVector3& centre, float radius, const btCollisionShape& shape,
                               const btTransform& t);

private:
    PhysicsSystem& sys_;
    const PhysicsSystem::QueryFilter& filter_;
    btCollisionWorld& world_;
    btCollisionObject& probe_;
    btVector3 centre_;
    float radius_;
    btCollisionWorld::ContactResultCallback& bullet_;
    std::vector<const btDbvtNode*>& stack_;
};

}  // namespace engine
