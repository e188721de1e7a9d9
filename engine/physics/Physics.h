/*
 * Declares a stateless set of static functions over the PhysicsSystem, which is reached privately
 * through System(). Casts follow a ray, a sphere or a segment, while overlaps test a volume
 * standing still. The two groups differ in their default layers: casts leave out layer 2, overlaps
 * take every layer.
 */
#pragma once
// The game's entry to physics queries and world settings. Casts do not report a collider that
// contains their origin; results come sorted by distance, ties by collider id. Layer masks hold one
// bit per layer; triggers are reported as `queriesHitTriggers` says unless a query asks otherwise.
#include <limits>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// Forward declarations are enough for the references and pointers here; Physics.cpp includes the
// full types.
class Collider;
class PhysicsSystem;

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = ~0;
    // Every bit but bit 2: 1 << 2 is 4, and ~4 clears only that bit.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    // Usable as a distance because PhysicsSystem cuts each cast to 100000 units before it computes
    // an end point.
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vec3 gravity();
    static void setGravity(const Vec3& g);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool on);

    // Passing false for `ignore` lifts the rule again.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The rule is kept by the two collider ids, in either order, apart from the layer rules.
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    // The direction need not be of unit length, as it is normalized before the cast; one of nearly
    // zero length hits nothing.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A collider the sphere already touches at its start is not reported.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vec3& start, const Vec3& end, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Each collider comes once, in order of collider id, however many contacts it has with the
    // sphere.
    static std::vector<Ref<Collider>> OverlapSphere(
        const Vec3& center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Fills `results` (as many as fit) and returns how many it filled; allocates nothing.
    static int OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Ref<Collider>> results,
                                     int layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // `halfExtents` reach from the centre to the faces: (1,1,1) is a box 2 units wide. Their signs
    // are dropped. The default orientation is the identity, with w first.
    static std::vector<Ref<Collider>> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                                 const Quat& orientation = Quat(1, 0, 0, 0), int layerMask = kAllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Here `results` stands before `orientation`, unlike the order a caller of OverlapBox knows.
    static int OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::span<Ref<Collider>> results,
                                  const Quat& orientation = Quat(1, 0, 0, 0), int layerMask = kAllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

private:
    // Logs an error and returns null when no engine runs.
    static PhysicsSystem* System();
};

}  // namespace engine
