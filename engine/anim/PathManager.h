#pragma once
// A named path for SplineMove: the object's name is the path's name, its points are the listed
// waypoint transforms, or the object's children in order when none are listed.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class PathManager final : public Component {
    KV_COMPONENT(PathManager, Component)
public:
    static void Reflect(Reflector<PathManager>& r);

    std::vector<Ref<Transform>> waypoints;

    // An enabled path in a loaded scene by its object's name; null when there is none.
    static PathManager* Find(std::string_view pathName);

    size_t pointCount() const;
    // World position of point i (0 <= i < pointCount()).
    Vec3 point(size_t i) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
