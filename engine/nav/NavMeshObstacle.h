#pragma once
// Switches off the nav mesh polygons under its box (or capsule) while it is active and enabled, so
// paths and agents go around it. Moving it moves the hole at the next nav step.
#include <DetourNavMesh.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class NavMeshObstacleShape { Capsule, Box };

class NavMeshObstacle : public Component {
    KV_COMPONENT(NavMeshObstacle, Component)
public:
    static void Reflect(Reflector<NavMeshObstacle>& r);

    NavMeshObstacleShape shape = NavMeshObstacleShape::Capsule;
    Vec3 center{0, 0, 0};  ///< In the object's local space.
    Vec3 size{1, 1, 1};    ///< Box size, scaled by the object.
    float radius = 0.5f;   ///< Capsule radius, scaled by the object's largest horizontal scale.
    float height = 2.0f;   ///< Capsule height, scaled by the object's vertical scale.

    void OnEnable() override;
    void OnDisable() override;

    // Called by the nav system: apply to the current mesh, follow a moved transform, let go.
    void Apply();
    void Release();
    void FollowTransform();
    bool isCarving() const { return carving_; }
    int registryIndex = -1;  ///< Place in the nav system's list (owned by the system).

private:
    void WorldBox(Vec3& centre, Vec3& halfExtents) const;

    std::vector<dtPolyRef> disabled_;
    bool carving_ = false;
    uint32_t appliedChangeCount_ = 0;
};

}  // namespace engine
