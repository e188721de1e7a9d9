#pragma once
// Whether two shapes touch, worked out from their geometry alone. Bullet's spheres, capsules and
// boxes are each a core (a point, a segment, a box) wrapped in a skin of even thickness (the
// radius; a box's margin, which lies inside its extents), and its contact tests measure the gap
// between cores less both skins. So two such shapes are within a distance of each other exactly
// when their cores are within that distance plus both skins. Trigger pairs need only this answer,
// not Bullet's contact points.
#include <cstdint>

#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace engine {

// Filled by CoreOf; only the fields of its kind are set.
struct ShapeCore {
    enum class Kind : uint8_t { Point, Segment, Box };
    Kind kind = Kind::Point;
    btVector3 a;         // the point, or the segment's first end (world space)
    btVector3 b;         // the segment's other end
    btTransform frame;   // a box's pose
    btVector3 half;      // a box core's half extents
    btScalar skin = 0;
};

// The core of a sphere, capsule or box placed at `pose`; false for any other shape.
bool CoreOf(const btCollisionShape& shape, const btTransform& pose, ShapeCore& out);

// Whether CoresTouch can answer for these two (all but two boxes), also for a shape of the given
// Bullet shape type whose core is not made yet.
bool CoresComparable(const ShapeCore& x, const ShapeCore& y);
bool CoresComparable(ShapeCore::Kind x, int shapeType);

// Whether the shapes come within `slop` of each other (overlap, touch, or a gap of at most `slop`);
// two spheres only when they overlap, as Bullet's sphere pairs make contacts.
bool CoresTouch(const ShapeCore& x, const ShapeCore& y, btScalar slop);

}  // namespace engine
