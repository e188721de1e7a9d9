/*
 * Forwards the game's static physics calls to the running engine's PhysicsSystem, which does the
 * work and keeps the settings. Each call looks the system up again through System(), so no pointer
 * outlives an engine. Without a system, queries find nothing, setters drop their value and getters
 * return a default. The hit-filling casts clear the caller's hit first, and the overlaps that
 * return a vector run their query twice to size it.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

PhysicsSystem* Physics::System() {
    // Exists() is asked first, so Get() is not called when no engine runs. Callers must still test
    // the result for null.
    PhysicsSystem* sys = Engine::Exists() ? Engine::Get().system<PhysicsSystem>() : nullptr;
    if (!sys) LogError("Physics: no physics system (no engine running)");
    return sys;
}

Vec3 Physics::gravity() {
    PhysicsSystem* sys = System();
    // Without a system the answer is 9.81 downwards along Y, not zero.
    return sys ? sys->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::setGravity(const Vec3& g) {
    if (PhysicsSystem* sys = System()) sys->setGravity(g);
}

bool Physics::queriesHitTriggers() {
    PhysicsSystem* sys = System();
    return sys ? sys->queriesHitTriggers : true;
}

void Physics::setQueriesHitTriggers(bool on) {
    if (PhysicsSystem* sys = System()) sys->queriesHitTriggers = on;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // PhysicsSystem writes the rule for both layers, so their order doesn't matter. A layer
    // outside 0..31 is logged there and changes nothing.
    if (PhysicsSystem* sys = System()) sys->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsSystem* sys = System();
    return sys && sys->GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (PhysicsSystem* sys = System()) sys->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    PhysicsSystem* sys = System();
    return sys && sys->GetIgnoreCollision(a, b);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsSystem* sys = System();
    // The null hit asks only for yes or no, so no hit record is filled.
    return sys && sys->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Cleared before the system lookup, so a miss or an absent system leaves a default hit, not
    // the result of an earlier cast.
    hit = RaycastHit{};
    PhysicsSystem* sys = System();
    return sys && sys->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (PhysicsSystem* sys = System()) sys->RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
    return hits;
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    PhysicsSystem* sys = System();
    // A radius that is not above 0 is logged by PhysicsSystem and counts as a miss.
    return sys && sys->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    Vec3 d = end - start;
    // The segment becomes a ray with a unit direction and the segment's length as its limit: from
    // (0,0,0) to (0,0,5) gives direction (0,0,1) and distance 5, so nothing past the end is
    // reported.
    float length = glm::length(d);
    hit = RaycastHit{};
    // Equal end points have no direction, and dividing by their length would divide by zero.
    if (length <= 0) return false;
    PhysicsSystem* sys = System();
    return sys && sys->Raycast(start, d / length, length, layerMask, triggers, &hit);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                                  QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> out;
    PhysicsSystem* sys = System();
    if (!sys) return out;
    // Count first, then fill: the second pass sees the same world.
    sys->OverlapSphere(center, radius, layerMask, triggers, {});
    // The count covers all distinct colliders found, even those that did not fit. The empty span
    // of the first pass takes none, but 7 touching colliders still give 7 here.
    out.resize(static_cast<size_t>(sys->lastOverlapCount()));
    sys->OverlapSphere(center, radius, layerMask, triggers, out);
    return out;
}

int Physics::OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Ref<Collider>> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    PhysicsSystem* sys = System();
    // When more colliders touch than fit, those with the lowest ids are kept: 10 found with room
    // for 4 returns 4.
    return sys ? sys->OverlapSphere(center, radius, layerMask, triggers, results) : 0;
}

std::vector<Ref<Collider>> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                               int layerMask, QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> out;
    PhysicsSystem* sys = System();
    if (!sys) return out;
    // The same two passes as in OverlapSphere. Nothing may change the world or run another overlap
    // between them, or the count would no longer fit.
    sys->OverlapBox(center, halfExtents, orientation, layerMask, triggers, {});
    out.resize(static_cast<size_t>(sys->lastOverlapCount()));
    sys->OverlapBox(center, halfExtents, orientation, layerMask, triggers, out);
    return out;
}

int Physics::OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::span<Ref<Collider>> results,
                                const Quat& orientation, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem* sys = System();
    return sys ? sys->OverlapBox(center, halfExtents, orientation, layerMask, triggers, results) : 0;
}

}  // namespace engine
