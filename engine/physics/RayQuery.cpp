/*
 * Takes the candidates a broadphase walk hands to process, picks the colliders the filter accepts
 * and finds where the ray first meets each one. Boxes, spheres and capsules are solved in closed
 * form and other shapes by Bullet's single-object ray test; both routes end in Offer, which
 * appends to the caller's list or keeps the best hit. In nearest mode a kept hit limits the reach
 * of the tests after it. The direction must have unit length: the sphere formula relies on it, and
 * distances are measured along it.
 */
#include "engine/physics/RayQuery.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

// Each exact test returns false when the ray starts inside the shape, misses it, or meets it beyond
// `reach`; otherwise the distance along the ray and the world normal.

bool RayBox(const btVector3& from, const btVector3& dir, float reach, const btBoxShape& box, const btTransform& t,
            float& outT, btVector3& outNormal) {
    btVector3 half = box.getHalfExtentsWithMargin();
    btVector3 o = t.invXform(from);
    // The transpose undoes the rotation only while the basis holds no scale; lengths then survive
    // too, so a local distance is also the world distance.
    btVector3 d = t.getBasis().transpose() * dir;
    float tNear = 0, tFar = reach;
    int axisNear = -1;
    float signNear = 0;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of faces would divide by almost zero. Between the faces they
        // set no limit; outside them the ray can't hit.
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < -half[a] || o[a] > half[a]) return false;
            continue;
        }
        float inv = 1.0f / d[a];
        float t0 = (-half[a] - o[a]) * inv, t1 = (half[a] - o[a]) * inv;
        // With half 1, origin -5 and direction 1, t0 is 4 and t1 is 6: the ray enters by the
        // negative face, so the normal's sign is -1. A negative direction swaps the two and enters
        // by the positive face.
        float s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        // Strictly greater, so entries at or behind the start leave axisNear at -1, which later
        // marks a start inside or on the surface.
        if (t0 > tNear) {
            tNear = t0;
            axisNear = a;
            signNear = s;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    if (axisNear < 0) return false;  // starts inside
    btVector3 n(0, 0, 0);
    n[axisNear] = signNear;
    outT = tNear;
    outNormal = t.getBasis() * n;
    return true;
}

// `m` is the origin relative to the sphere's centre.
bool RaySphereLocal(const btVector3& m, const btVector3& dir, float reach, float radius, float& outT,
                    btVector3& outNormal) {
    // Solves t*t + 2*b*t + c = 0, whose leading factor is 1 only for a unit direction. For m =
    // (-5, 0, 0), direction +x and radius 1: b = -5, c = 24, disc = 1, so t = 4.
    float b = m.dot(dir);
    float c = m.dot(m) - radius * radius;
    if (c <= 0) return false;  // starts inside
    // The origin is outside here, so a ray pointing away from the centre can't meet the sphere.
    if (b > 0) return false;
    float disc = b * b - c;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > reach) return false;
    outT = t;
    outNormal = (m + dir * t) / radius;
    return true;
}

bool RaySphere(const btVector3& from, const btVector3& dir, float reach, const btSphereShape& sphere,
               const btTransform& t, float& outT, btVector3& outNormal) {
    return RaySphereLocal(from - t.getOrigin(), dir, reach, sphere.getRadius(), outT, outNormal);
}

// The side of the capsule: the infinite cylinder around the axis, kept between the two end centres.
bool RayCapsuleSide(const btVector3& o, const btVector3& d, int axis, float half, float r, float reach, float& outT,
                    btVector3& outNormal) {
    btVector3 op = o, dp = d;
    op[axis] = 0;
    dp[axis] = 0;
    // Without its axis part the direction is no longer unit length, so a stays in the formula; t
    // still measures distance along the full ray.
    float a = dp.dot(dp);
    if (a < 1e-12f) return false;  // along the axis: only the ends can be met
    float b = op.dot(dp);
    float c = op.dot(op) - r * r;
    float disc = b * b - a * c;
    if (disc < 0) return false;
    float t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > reach) return false;
    // Beyond the end centres the surface belongs to the caps, which RayCapsule tests separately.
    if (std::abs(o[axis] + d[axis] * t) > half) return false;
    outT = t;
    outNormal = (op + dp * t) / r;
    return true;
}

bool RayCapsule(const btVector3& from, const btVector3& dir, float reach, const btCapsuleShape& capsule,
                const btTransform& t, float& outT, btVector3& outNormal) {
    const int axis = capsule.getUpAxis();
    const float half = capsule.getHalfHeight(), r = capsule.getRadius();
    btVector3 o = t.invXform(from);
    btVector3 d = t.getBasis().transpose() * dir;
    btVector3 q = o;
    // Turns q into the offset from the nearest point of the axis segment. With half 2, an axis
    // coordinate of 5 becomes 3 and one of 1 becomes 0.
    q[axis] = std::max(std::abs(q[axis]) - half, 0.0f);
    if (q.dot(q) <= r * r) return false;  // starts inside
    bool hit = RayCapsuleSide(o, d, axis, half, r, reach, outT, outNormal);
    // The caps are tested as whole spheres. Their inner halves lie within the capsule, so a ray
    // reaching one has already crossed the outer surface, and keeping the smallest distance
    // discards it.
    for (float end : {-half, half}) {
        btVector3 m = o;
        m[axis] -= end;
        float capT;
        btVector3 capNormal;
        if (RaySphereLocal(m, d, hit ? outT : reach, r, capT, capNormal) && (!hit || capT < outT)) {
            hit = true;
            outT = capT;
            outNormal = capNormal;
        }
    }
    if (hit) outNormal = t.getBasis() * outNormal;
    return hit;
}

// The nearest result Bullet reports for one shape.
struct NearestResult : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 0, 0};
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        // hasHit looks at this pointer, so a result that left it unset would count as a miss.
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

}  // namespace

// The system, the filter and the list are referred to, not copied, so they must outlive the query.
// The inverse, signs and length set here are what the broadphase walk reads for its box tests.
RayQuery::RayQuery(const PhysicsSystem& sys, const PhysicsSystem::QueryFilter& filter, const btVector3& from,
                   const btVector3& dir, float length, std::vector<Hit>* all)
    : sys_(sys), filter_(filter), from_(from), dir_(dir), length_(length), all_(all) {
    for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
    }
    m_lambda_max = length;
}

bool RayQuery::process(const btBroadphaseProxy* proxy) {
    const auto& obj = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape& shape = *obj.getCollisionShape();
    if (!shape.isCompound()) {
        int slot = obj.getUserIndex();
        if (slot >= 0 && sys_.QueryAcceptsSlot(filter_, slot)) TestShape(obj, shape, obj.getWorldTransform(), slot);
        return true;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    // Each child carries its own collider slot, so one body can yield several hits, and children
    // are filtered one by one.
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape& child = *compound.getChildShape(i);
        int slot = child.getUserIndex();
        if (slot < 0 || !sys_.QueryAcceptsSlot(filter_, slot)) continue;
        TestShape(obj, child, obj.getWorldTransform() * compound.getChildTransform(i), slot);
    }
    return true;
}

void RayQuery::TestShape(const btCollisionObject& obj, const btCollisionShape& shape, const btTransform& t, int slot) {
    // Read afresh for each shape, as an earlier child of the same body may have shortened it. The
    // exact tests accept a distance equal to the reach, leaving ties to Offer.
    const float reach = Reach();
    float hitT = 0;
    btVector3 normal;
    bool hit = false;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = RayBox(from_, dir_, reach, static_cast<const btBoxShape&>(shape), t, hitT, normal);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = RaySphere(from_, dir_, reach, static_cast<const btSphereShape&>(shape), t, hitT, normal);
            break;
        case CAPSULE_SHAPE_PROXYTYPE:
            hit = RayCapsule(from_, dir_, reach, static_cast<const btCapsuleShape&>(shape), t, hitT, normal);
            break;
        default:
            hit = TestThroughBullet(obj, shape, t, slot, reach, hitT, normal);
            break;
    }
    if (hit) Offer(slot, hitT, normal);
}

bool RayQuery::TestThroughBullet(const btCollisionObject& obj, const btCollisionShape& shape, const btTransform& t,
                                 int slot, float reach, float& hitT, btVector3& normal) const {
    NearestResult result;
    // A little past the reach, so a hit at the same distance still meets the id rule.
    result.m_closestHitFraction = std::min(1.0f, reach / length_ * (1.0f + 1e-5f));
    // The ray keeps its full length whatever the reach, so a fraction converts straight to
    // distance: 0.2 of a length of 50 is 10. The length must not be zero.
    btTransform fromT(btQuaternion::getIdentity(), from_), toT(btQuaternion::getIdentity(), from_ + dir_ * length_);
    btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(&obj), &shape, t, result);
    if (!result.hasHit()) return false;
    // The exact tests reject a start inside regardless of this flag. Here it is checked against
    // the filter's origin, and a slot without a collider is dropped as well.
    if (filter_.skipInside) {
        const Collider* c = sys_.ColliderAtSlot(slot);
        if (!c || c->ContainsPoint(filter_.origin)) return false;
    }
    hitT = result.m_closestHitFraction * length_;
    normal = result.normal.normalized();
    return true;
}

void RayQuery::Offer(int slot, float hitT, const btVector3& normal) {
    Hit hit;
    hit.slot = slot;
    hit.id = sys_.ColliderIdAt(slot);
    hit.distance = hitT;
    hit.point = FromBt(from_ + dir_ * hitT);
    hit.normal = FromBt(normal);
    // nearest_ stays untouched in this mode, so hasNearest tells nothing about the collected hits.
    if (all_) {
        all_->push_back(hit);
        return;
    }
    if (nearest_.slot < 0 || hit < nearest_) nearest_ = hit;
}

}  // namespace engine
