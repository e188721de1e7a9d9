/*
 * Switches off the nav mesh polygons under an obstacle and turns them back on when it moves or
 * goes away. Enabling and disabling only register the obstacle with the nav system. Apply turns
 * the shape into a world box, disables the polygons there and remembers the shape used;
 * FollowChanges compares against that memory and applies again on a difference.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"

namespace engine {

KV_REGISTER_COMPONENT(NavMeshObstacle);
KV_ENUM(NavMeshObstacleShape, "Capsule", "Box");

void NavMeshObstacle::Reflect(Reflector<NavMeshObstacle>& r) {
    r.field("shape", &NavMeshObstacle::shape)
        .field("center", &NavMeshObstacle::center)
        .field("size", &NavMeshObstacle::size)
        .field("radius", &NavMeshObstacle::radius)
        .field("height", &NavMeshObstacle::height)
        .property("carving", &NavMeshObstacle::isCarving);
}

void NavMeshObstacle::OnEnable() {
    // Without a nav system the obstacle simply has no effect.
    if (NavSystem* nav = Engine::Get().system<NavSystem>()) nav->Register(*this);
}

void NavMeshObstacle::OnDisable() {
    if (NavSystem* nav = Engine::Get().system<NavSystem>()) nav->Unregister(*this);
}

void NavMeshObstacle::OnDestroy() {
    // An obstacle disabled earlier unregisters a second time here, so Unregister has to accept one
    // it no longer holds.
    OnDisable();
}

// The obstacle as a world box aligned with the axes (a turned box is covered by its bounds).
void NavMeshObstacle::WorldBox(Vec3& centre, Vec3& halfExtents) const {
    const Transform& t = transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    Vec3 local;
    if (shape == NavMeshObstacleShape::Box) {
        local = glm::abs(size) * scale * 0.5f;
    } else {
        // The larger horizontal scale wins, so an unevenly scaled capsule is covered in full.
        const float r = std::abs(radius) * std::max(scale.x, scale.z);
        local = Vec3(r, std::abs(height) * scale.y * 0.5f, r);
    }
    const Mat4 rotation = glm::mat4_cast(t.rotation());
    halfExtents = Vec3(0);
    // Adds up how far each local axis reaches along the world axes. Half extents of 1 x 1 turned
    // 45 degrees about y give 0.707 + 0.707 = 1.414 in x and z.
    for (int axis = 0; axis < 3; ++axis) halfExtents += glm::abs(Vec3(rotation[axis])) * local[axis];
    centre = t.TransformPoint(center);
}

void NavMeshObstacle::Apply() {
    // The old polygons must be given back first, as disabled_ is about to be reused.
    Release();
    NavMesh* mesh = NavMesh::Current();
    if (!mesh) return;
    Vec3 centre, halfExtents;
    WorldBox(centre, halfExtents);
    mesh->DisablePolygons(centre, halfExtents, disabled_);
    // Set whether or not the box met a polygon, so FollowChanges keeps tracking the obstacle.
    carving_ = true;
    applied_ = CurrentShape();
}

void NavMeshObstacle::Release() {
    if (NavMesh* mesh = NavMesh::Current(); mesh && carving_) mesh->EnablePolygons(disabled_);
    disabled_.clear();
    carving_ = false;
}

NavMeshObstacle::AppliedShape NavMeshObstacle::CurrentShape() const {
    // The transform's change count stands in for its position, rotation and scale.
    return {shape, center, size, radius, height, transform().changeCount()};
}

void NavMeshObstacle::FollowChanges() {
    if (carving_ && !(CurrentShape() == applied_)) Apply();
}

}  // namespace engine
