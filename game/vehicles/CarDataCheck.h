#pragma once
// Checks of a car's authored numbers when its scene loads: a zero or non-finite mass, wheel radius or
// slip divisor is named with the car and the field, and the car drives on with the safe reading its
// component gives that value.
#include <cmath>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class CarDataCheck {
public:
    // True when `value` is finite and not zero; otherwise logs an error naming the car (the root
    // object of `part`), the component and the field, and returns false.
    static bool Usable(const engine::Component& part, std::string_view component, std::string_view field, float value);
    // a / b, or 0 when b is zero or not finite: a term divided by a missing divisor counts as nothing.
    static float DivideOrZero(float a, float b) { return b != 0 && std::isfinite(b) ? a / b : 0.0f; }
};

}  // namespace game
