#pragma once
// A shop counter. The shops work completes it; the world manager opens its shop on the buy button.
#include "engine/core/Component.h"

namespace game {

class ShoppingTrigger : public engine::Component {
    KV_COMPONENT(ShoppingTrigger, engine::Component)
public:
    static void Reflect(engine::Reflector<ShoppingTrigger>& r);
    // Opens this counter's shop: time stops and lists scroll.
    void ShoppingCanvasShow();
};

}  // namespace game
