#pragma once
// The rectangle of an interface element, beside the object's Transform: where it sits relative to its
// anchors and how much larger than the anchored area it is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform : public Component {
    KV_COMPONENT(RectTransform, Component)
public:
    static void Reflect(Reflector<RectTransform>& r);

    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Whether a screen point (pixels, x from the left, y from the bottom) falls in the rectangle, taken as
    // sizeDelta large around anchoredPosition on the screen (canvases here are laid out in screen pixels).
    bool Contains(const Vec2& screenPoint) const;
};

}  // namespace engine
