#pragma once
// A marker carried by some buttons; it has no state and does nothing.
#include "engine/core/Component.h"

namespace game {

class ButtonONOFF : public engine::Component {
    KV_COMPONENT(ButtonONOFF, engine::Component)
public:
    static void Reflect(engine::Reflector<ButtonONOFF>& r);
};

}  // namespace game
