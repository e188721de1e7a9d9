/*
 * Feeds the colliders at and below an object into the nav mesh build, giving each triangle they
 * add the component's area number. The build settings travel separately through settings().
 */
#include "engine/nav/NavWalkable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"

namespace engine {

KV_REGISTER_COMPONENT(NavWalkable);

void NavWalkable::Reflect(Reflector<NavWalkable>& r) {
    r.field("area", &NavWalkable::area)
        .field("agentRadius", &NavWalkable::agentRadius)
        .field("agentHeight", &NavWalkable::agentHeight)
        .field("maxClimb", &NavWalkable::maxClimb)
        .field("maxSlope", &NavWalkable::maxSlope)
        .field("cellSize", &NavWalkable::cellSize)
        .field("cellHeight", &NavWalkable::cellHeight);
}

NavBuildSettings NavWalkable::settings() const {
    // The values are matched by position, so their order must follow that of NavBuildSettings.
    return NavBuildSettings{agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight};
}

void NavWalkable::AppendGeometry(NavBuildGeometry& geometry) const {
    int usedArea = area;
    // The range is checked before the cast to eight bits below, which would turn 256 into 0 and -1
    // into 255.
    if (usedArea < 0 || usedArea > NavMesh::kMaxArea) {
        LogError("NavWalkable on '{}': area {} is outside 0..{}, using walkable", name(), area, NavMesh::kMaxArea);
        usedArea = NavMesh::kWalkable;
    }
    std::vector<Collider*> colliders;
    gameObject().GetComponentsInChildren(colliders);
    for (const Collider* c : colliders) {
        if (!c->isActiveAndEnabled() || c->isTrigger) continue;
        const size_t before = geometry.triangles.size();
        c->AppendTriangles(geometry.vertices, geometry.triangles);
        // Three indices make one triangle, so a collider that adds 36 indices gets 12 area entries
        // and both lists stay in step.
        const size_t added = (geometry.triangles.size() - before) / 3;
        geometry.areas.insert(geometry.areas.end(), added, static_cast<uint8_t>(usedArea));
        // Colliders that are not walkable also leave their bounds as a blocker, besides their
        // triangles.
        if (usedArea != NavMesh::kNotWalkable) continue;
        const Bounds bounds = c->bounds();
        geometry.blockers.push_back({bounds.min(), bounds.max()});
    }
}

}  // namespace engine
