/*
 * Answers whether two simple shapes touch by comparing squared distances between their cores.
 * CoreOf reduces a Bullet shape to a core and skin, CoresComparable tells whether the pair can be
 * decided, and CoresTouch picks the distance routine for the two kinds. Call them in that order,
 * since CoresTouch returns false for two boxes however they lie. The helpers work with squared
 * distances and so need no square roots.
 */
#include "engine/physics/ShapeCore.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Mostly compared with squared lengths, where it stands for a length of 1e-6; below it a segment
// is treated as a point and not divided by.
constexpr btScalar kTiny = btScalar(1e-12);

btScalar Clamp01(btScalar t) {
    return std::clamp(t, btScalar(0), btScalar(1));
}

btScalar PointSegment2(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar len2 = ab.length2();
    // Projects p onto the line and clamps to the ends. For p (3, 4, 0) and a segment from the
    // origin to (2, 0, 0), t is 6/4, clamped to 1, and the result is 1 + 16 = 17.
    const btScalar t = len2 > kTiny ? Clamp01((p - a).dot(ab) / len2) : btScalar(0);
    return (p - (a + ab * t)).length2();
}

// The closest points of two segments (their parameters clamped to the segments).
btScalar SegmentSegment2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
    // Minimizes |r + d1 s - d2 t|^2 over s and t in 0..1. Segments shorter than the threshold are
    // handled first, because a and e are divisors below.
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    btScalar s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return r.length2();
    if (a <= kTiny) {
        t = Clamp01(f / e);
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = Clamp01(-c / a);
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denom = a * e - b * b;
            // A vanishing denom means parallel segments, where many pairs are equally near; s
            // starts at 0 and the clamping of t below corrects it.
            s = denom > kTiny ? Clamp01((b * f - c * e) / denom) : btScalar(0);
            t = (b * s + f) / e;
            // Clamping t moves the optimum for s, so s is solved again for that end. For
            // (0,0,0)-(2,0,0) against (3,1,0)-(5,1,0), s starts at 0 and t at -1.5; t becomes 0, s
            // becomes 6/4 clamped to 1, and the squared distance is 2.
            if (t < 0) {
                t = 0;
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// How far a point (in the box's frame) lies outside a box, squared.
btScalar OutsideBox2(const btVector3& p, const btVector3& half) {
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
        // Inside the slab the excess is 0, so a point within the box gives 0.
        const btScalar excess = std::max(btFabs(p[i]) - half[i], btScalar(0));
        sum += excess * excess;
    }
    return sum;
}

// The nearest a segment comes to a box, squared. Along the segment the squared distance is a
// quadratic between the places where the segment crosses one of the box's slab planes: each
// piece's lowest value is found where its quadratic bottoms out, or at the piece's ends.
btScalar SegmentBox2(const btVector3& a, const btVector3& b, const btTransform& frame, const btVector3& half) {
    // Moved into the box's frame, the box is axis-aligned and centred on the origin, so each axis
    // can be treated alone.
    const btVector3 p = frame.invXform(a);
    const btVector3 d = frame.invXform(b) - p;
    // Room for both ends plus two slab planes on each of three axes.
    btScalar cuts[8];
    int n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to these planes never crosses them, and dividing by d[i] would blow
        // up.
        if (btFabs(d[i]) <= kTiny) continue;
        for (const btScalar side : {-half[i], half[i]}) {
            const btScalar t = (side - p[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // at most eight: sorted in place
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    btScalar best = OutsideBox2(p, half);
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar t0 = cuts[k], t1 = cuts[k + 1];
        // Equal cuts, as when the segment passes through a box edge, leave an empty piece.
        if (!(t1 > t0)) continue;
        // No plane is crossed inside a piece, so its midpoint tells for the whole piece which axes
        // lie outside and on which side.
        const btScalar mid = (t0 + t1) / 2;
        btScalar qa = 0, qb = 0;  // the piece's quadratic: qa t^2 + qb t + const
        for (int i = 0; i < 3; ++i) {
            const btScalar v = p[i] + d[i] * mid;
            if (btFabs(v) <= half[i]) continue;
            const btScalar offset = p[i] - (v > 0 ? half[i] : -half[i]);
            qa += d[i] * d[i];
            qb += 2 * d[i] * offset;
        }
        // With qa near zero the distance is constant along the piece, so either end will do.
        // Example: half extents 1 and a segment from (-3, 2, 0) to (3, 2, 0) cut at 1/3 and 2/3;
        // the middle piece has only y outside, unchanging, and gives 1.
        const btScalar t = qa > kTiny ? std::clamp(-qb / (2 * qa), t0, t1) : t1;
        best = std::min(best, OutsideBox2(p + d * t, half));
    }
    return best;
}

}  // namespace

bool CoreOf(const btCollisionShape& shape, const btTransform& pose, ShapeCore& out) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            out.kind = ShapeCore::Kind::Point;
            out.a = pose.getOrigin();
            out.skin = static_cast<const btSphereShape&>(shape).getRadius();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 end(0, 0, 0);
            // The half height covers the straight part only; the round caps come from the skin.
            end[capsule.getUpAxis()] = capsule.getHalfHeight();
            out.kind = ShapeCore::Kind::Segment;
            out.a = pose * end;
            out.b = pose * -end;
            out.skin = capsule.getRadius();
            return true;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            out.kind = ShapeCore::Kind::Box;
            out.frame = pose;
            out.half = box.getHalfExtentsWithoutMargin();
            out.skin = box.getMargin();
            return true;
        }
        default:
            // out is left untouched, so it must not be used after a false result.
            return false;
    }
}

bool CoresComparable(const ShapeCore& x, const ShapeCore& y) {
    return x.kind != ShapeCore::Kind::Box || y.kind != ShapeCore::Kind::Box;
}

bool CoresComparable(ShapeCore::Kind x, int shapeType) {
    switch (shapeType) {
        case SPHERE_SHAPE_PROXYTYPE:
        case CAPSULE_SHAPE_PROXYTYPE:
            return true;
        case BOX_SHAPE_PROXYTYPE:
            return x != ShapeCore::Kind::Box;
        default:
            return false;
    }
}

bool CoresTouch(const ShapeCore& x, const ShapeCore& y, btScalar slop) {
    const ShapeCore* u = &x;
    const ShapeCore* v = &y;
    // Kinds are ordered Point, Segment, Box, so after the swap v is the more complex one and each
    // pairing is handled once.
    if (u->kind > v->kind) std::swap(u, v);
    using Kind = ShapeCore::Kind;
    // Bullet makes a contact between two spheres only once they overlap.
    if (v->kind == Kind::Point) slop = 0;
    // For radii 0.5 and 0.3 and a slop of 0.02, the cores may be up to 0.82 apart. The comparisons
    // include equality, so exact contact counts.
    const btScalar reach = u->skin + v->skin + slop;
    const btScalar reach2 = reach * reach;
    switch (v->kind) {
        case Kind::Point:
            return (u->a - v->a).length2() <= reach2;
        case Kind::Segment:
            return (u->kind == Kind::Point ? PointSegment2(u->a, v->a, v->b)
                                           : SegmentSegment2(u->a, u->b, v->a, v->b)) <= reach2;
        case Kind::Box:
            if (u->kind == Kind::Point) return OutsideBox2(v->frame.invXform(u->a), v->half) <= reach2;
            if (u->kind == Kind::Segment) return SegmentBox2(u->a, u->b, v->frame, v->half) <= reach2;
            return false;
    }
    return false;
}

}  // namespace engine
