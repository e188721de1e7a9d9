#include "engine/physics/OverlapQuery.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/RayWalk.h"

namespace engine {

namespace {

// A compound holds at most this many parts for the geometry; a larger one goes to Bullet whole.
constexpr int kMaxParts = 16;

float MaxAbs(const btVector3& v) {
    return std::max(std::abs(v.x()), std::max(std::abs(v.y()), std::abs(v.z())));
}

// The gap between the sphere and the shape's core grown by `grow` is decided when it is clearly
// above or below zero: by far more than Bullet's own error there (GJK stops within a millionth of
// the distance; the world's coordinates round at a few millionths of their size).
OverlapQuery::Touch Decide(float gap, float size) {
    const float hair = 1e-4f + 4e-6f * size;
    if (gap > hair) return OverlapQuery::Touch::No;
    if (gap < -hair) return OverlapQuery::Touch::Yes;
    return OverlapQuery::Touch::Unsure;
}

bool Unscaled(const btCollisionShape& shape) {
    return shape.getLocalScaling() == btVector3(1, 1, 1);
}

}  // namespace

OverlapQuery::Touch OverlapQuery::SphereTouches(const btVector3& centre, float radius, const btCollisionShape& shape,
                                                const btTransform& t) {
    if (!Unscaled(shape)) return Touch::Unsure;
    const float size = MaxAbs(centre) + MaxAbs(t.getOrigin()) + radius;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            return Decide((centre - t.getOrigin()).length() - (radius + r), size + r);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            // The core is the segment between the end centres; the radius is the margin around it.
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            const float half = capsule.getHalfHeight(), r = capsule.getRadius();
            const btVector3 o = t.invXform(centre);
            btVector3 q(0, 0, 0);
            q[axis] = std::clamp(o[axis], -half, half);
            return Decide((o - q).length() - (radius + r), size + half + r);
        }
        case BOX_SHAPE_PROXYTYPE: {
            // The core box grown by the margin in every direction: rounded at edges and corners.
            const auto& box = static_cast<const btBoxShape&>(shape);
            const btVector3 core = box.getHalfExtentsWithoutMargin();
            const float margin = box.getMargin();
            const btVector3 o = t.invXform(centre);
            btVector3 q;
            for (int a = 0; a < 3; ++a) q[a] = std::clamp(o[a], -core[a], core[a]);
            return Decide((o - q).length() - (radius + margin), size + MaxAbs(core) + margin);
        }
        default:
            return Touch::Unsure;
    }
}

OverlapQuery::OverlapQuery(PhysicsSystem& sys, const PhysicsSystem::QueryFilter& filter, btCollisionWorld& world,
                           btCollisionObject& probe, const btSphereShape& sphere,
                           btCollisionWorld::ContactResultCallback& bullet, std::vector<const btDbvtNode*>& stack)
    : sys_(sys),
      filter_(filter),
      world_(world),
      probe_(probe),
      centre_(probe.getWorldTransform().getOrigin()),
      radius_(sphere.getRadius()),
      bullet_(bullet),
      stack_(stack) {}

void OverlapQuery::Run() {
    btVector3 lo, hi;
    probe_.getCollisionShape()->getAabb(probe_.getWorldTransform(), lo, hi);
    // The candidates of Bullet's aabbTest, in its order, from the broadphase the world is built on.
    WalkBox(static_cast<const btDbvtBroadphase&>(*world_.getBroadphase()), lo, hi, *this, stack_);
}

bool OverlapQuery::process(const btBroadphaseProxy* proxy) {
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (obj == &probe_ || !sys_.QueryMayAccept(filter_, *obj)) return true;
    const btCollisionShape& shape = *obj->getCollisionShape();
    if (!shape.isCompound()) {
        const int slot = shape.getUserIndex() >= 0 ? shape.getUserIndex() : sys_.SlotOf(obj, -1);
        if (!sys_.QueryAcceptsSlot(filter_, slot)) return true;
        switch (SphereTouches(centre_, radius_, shape, obj->getWorldTransform())) {
            case Touch::Yes:
                sys_.PushOverlap(slot);
                break;
            case Touch::No:
                break;
            case Touch::Unsure:
                world_.contactPairTest(&probe_, obj, bullet_);
                break;
        }
        return true;
    }
    // A body's parts: decided together, or all by Bullet when one of them is not clear.
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    const int parts = compound.getNumChildShapes();
    if (parts > kMaxParts) {
        world_.contactPairTest(&probe_, obj, bullet_);
        return true;
    }
    int touching[kMaxParts];
    int count = 0;
    for (int i = 0; i < parts; ++i) {
        const btCollisionShape& child = *compound.getChildShape(i);
        const int slot = child.getUserIndex() >= 0 ? child.getUserIndex() : sys_.SlotOf(obj, i);
        if (!sys_.QueryAcceptsSlot(filter_, slot)) continue;
        const Touch touch =
            SphereTouches(centre_, radius_, child, obj->getWorldTransform() * compound.getChildTransform(i));
        if (touch == Touch::Unsure) {
            world_.contactPairTest(&probe_, obj, bullet_);
            return true;
        }
        if (touch == Touch::Yes) touching[count++] = slot;
    }
    for (int i = 0; i < count; ++i) sys_.PushOverlap(touching[i]);
    return true;
}

}  // namespace engine
