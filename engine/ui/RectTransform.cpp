/*
 * Registers the rectangle component with its two reflected fields and tests screen points against
 * it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

KV_REGISTER_COMPONENT(RectTransform);

void RectTransform::Reflect(Reflector<RectTransform>& r) {
    r.field("anchoredPosition", &RectTransform::anchoredPosition).field("sizeDelta", &RectTransform::sizeDelta);
}

bool RectTransform::Contains(const Vec2& screenPoint) const {
    const Vec2 half = sizeDelta * 0.5f;
    // The edges count as inside: at position 200 with width 100, x from 150 to 250 passes.
    return screenPoint.x >= anchoredPosition.x - half.x && screenPoint.x <= anchoredPosition.x + half.x &&
           screenPoint.y >= anchoredPosition.y - half.y && screenPoint.y <= anchoredPosition.y + half.y;
}

}  // namespace engine
