#pragma once
// A scroll view: the content it moves and where it is scrolled to, 0..1 on each axis (0, 0 is the
// bottom left end).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component {
    KV_COMPONENT(ScrollRect, Component)
public:
    static void Reflect(Reflector<ScrollRect>& r);

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* content) { content_ = Ref<RectTransform>(content); }
    Vec2 normalizedPosition() const { return normalizedPosition_; }
    // Clamped to 0..1 on each axis; a part that is not a number keeps its old value.
    void setNormalizedPosition(const Vec2& p);

    // Brings an authored position into range.
    void Awake() override { setNormalizedPosition(normalizedPosition_); }

private:
    Ref<RectTransform> content_;
    Vec2 normalizedPosition_{0, 1};
};

}  // namespace engine
