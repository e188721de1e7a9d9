#pragma once
// Marks an object's colliders, and those of its children, as nav mesh geometry of one area, and
// carries the build settings of the scene's nav mesh (the first walkable of the scene gives them).
#include "engine/core/Component.h"
#include "engine/nav/NavBuildGeometry.h"
#include "engine/nav/NavBuildSettings.h"

namespace engine {

class NavWalkable : public Component {
    KV_COMPONENT(NavWalkable, Component)
public:
    static void Reflect(Reflector<NavWalkable>& r);

    int area = 0;  ///< 0 walkable, 1 not walkable (blocks only), 2 jump, up to 14 for the game's own.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    float maxSlope = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.2f;

    NavBuildSettings settings() const;
    // Appends the enabled, solid colliders of this object and its active children in world space.
    void AppendGeometry(NavBuildGeometry& geometry) const;
};

}  // namespace engine
