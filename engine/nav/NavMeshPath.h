#pragma once
// A path over the nav mesh as its corners (start and end included) and how far it gets.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshPath {
public:
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vec3> corners;

    void ClearCorners() { corners.clear(); }
    bool operator==(const NavMeshPath&) const = default;
    // Length along the corners.
    float Length() const;
};

}  // namespace engine
