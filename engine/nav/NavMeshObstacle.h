#pragma once
// Switches off the nav mesh polygons under its box (or capsule) while it is active and enabled, so
// paths and agents go around it. Moving it or changing its shape moves the hole at the next nav step.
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
    void OnDestroy() override;

    // Called by the nav system: apply to the current mesh, follow a moved transform, let go.
    void Apply();
    void Release();
    // Applies again when the transform or the shape changed since the last time.
    void FollowChanges();
    bool isCarving() const { return carving_; }
    int registryIndex = -1;  ///< Place in the nav system's list (owned by the system).

private:
    struct AppliedShape {
        NavMeshObstacleShape shape = NavMeshObstacleShape::Capsule;
        Vec3 center{0}, size{0};
        float radius = 0, height = 0;
        uint32_t transformChanges = 0;
        bool operator==(const AppliedShape&) const = default;
    };
    AppliedShape CurrentShape() const;
    void WorldBox(Vec3& centre, Vec3& halfExtents) const;

    std::vector<dtPolyRef> disabled_;
    bool carving_ = false;
    AppliedShape applied_;
};

}  // namespace engine
