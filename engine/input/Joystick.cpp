/*
 * Keeps a stick's deflection within the unit circle and feeds it to the touch axes: the setters,
 * Release and OnDisable all end in SetInput, which stores and publishes it.
 */
#include "engine/input/Joystick.h"

#include <cmath>

#include "engine/input/TouchInput.h"

namespace engine {

KV_REGISTER_COMPONENT(Joystick);

void Joystick::Reflect(Reflector<Joystick>& r) {
    r.field("horizontalAxisName", &Joystick::horizontalAxisName)
        .field("verticalAxisName", &Joystick::verticalAxisName)
        .field("useHorizontal", &Joystick::useHorizontal)
        .field("useVertical", &Joystick::useVertical)
        .property("input", &Joystick::input)
        .method("SetHorizontal", &Joystick::SetHorizontal)
        .method("SetVertical", &Joystick::SetVertical)
        .method("Release", &Joystick::Release);
}

void Joystick::SetInput(const Vec2& deflection) {
    Vec2 d = deflection;
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) d = {0, 0};
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Scaling keeps the direction: (1, 1) has length 1.41 and becomes about (0.71, 0.71).
    if (length > 1) d /= length;
    input_ = d;
    publish();
}

void Joystick::publish() {
    // An axis switched off is not written, not even with 0.
    if (useHorizontal) TouchInput::SetAxis(horizontalAxisName, input_.x);
    if (useVertical) TouchInput::SetAxis(verticalAxisName, input_.y);
}

void Joystick::OnDisable() {
    Release();
}

}  // namespace engine
