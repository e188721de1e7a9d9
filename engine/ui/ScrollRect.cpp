/*
 * Reflects the scroll view's content and position, and passes each new position through a check
 * that treats the two axes separately.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

KV_REGISTER_COMPONENT(ScrollRect);

void ScrollRect::Reflect(Reflector<ScrollRect>& r) {
    r.field("content", &ScrollRect::content_).field("normalizedPosition", &ScrollRect::normalizedPosition_);
}

void ScrollRect::setNormalizedPosition(const Vec2& p) {
    if (std::isnan(p.x) || std::isnan(p.y)) {
        LogError("ScrollRect on '{}': position ({}, {}) is not a number", gameObject().path(), p.x, p.y);
    }
    // Given (NaN, 1.5), x stays as it was and y becomes 1.
    if (!std::isnan(p.x)) normalizedPosition_.x = math::Clamp01(p.x);
    if (!std::isnan(p.y)) normalizedPosition_.y = math::Clamp01(p.y);
}

}  // namespace engine
