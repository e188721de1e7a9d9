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
};

}  // namespace engine
