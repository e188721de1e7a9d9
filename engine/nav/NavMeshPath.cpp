/*
 * Sums the straight distances between neighbouring corners, so a path with no corners or just one
 * measures 0.
 */
#include "engine/nav/NavMeshPath.h"

#include "engine/core/TypeInfo.h"

namespace engine {

KV_ENUM(NavMeshPathStatus, "PathComplete", "PathPartial", "PathInvalid");

float NavMeshPath::Length() const {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
    return length;
}

}  // namespace engine
