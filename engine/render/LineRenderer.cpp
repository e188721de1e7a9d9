/*
 * Keeps a line's points and derives its bounding box from them on each call, with nothing cached.
 * The point count is the size of the vector, so resizing or replacing the points changes which
 * indices SetPosition and GetPosition accept. Bad counts and indices are logged and never reach
 * the vector.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

KV_ENUM(engine::LineAlignment, "View", "TransformZ");
KV_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Reflect(Reflector<LineRenderer>& r) {
    r.field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("alignment", &LineRenderer::alignment)
        .field("positions", &LineRenderer::positions_);
}

void LineRenderer::setPositionCount(int count) {
    if (count < 0) {
        LogError("LineRenderer on '{}': position count {} is negative; using 0", name(), count);
        count = 0;
    }
    // Growing keeps the points already set; shrinking drops those at the end.
    positions_.resize(static_cast<size_t>(count), Vec3(0));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0 || index >= positionCount()) {
        LogError("LineRenderer on '{}': no position {} (it has {})", name(), index, positionCount());
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        LogError("LineRenderer on '{}': no position {} (it has {})", name(), index, positionCount());
        return Vec3(0);
    }
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

Bounds LineRenderer::bounds() const {
    // Already in world space, so it returns before the local-to-world step.
    if (positions_.empty()) return Bounds{transform().position(), Vec3(0)};
    Vec3 lo = positions_.front();
    Vec3 hi = lo;
    for (const Vec3& p : positions_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Pads every axis by half the wider end. Points (0,0,0) and (4,0,0) with widths 1 and 2 give
    // centre (2,0,0) and extents (3,1,1).
    const float halfWidth = std::max(startWidth, endWidth) * 0.5f;
    Bounds box{(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vec3(halfWidth)};
    // For local points the width padding goes through the object's matrix too.
    return useWorldSpace ? box : box.Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
