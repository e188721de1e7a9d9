#pragma once
// A virtual joystick of the touch rig: the stick's deflection (within the unit circle) feeds two
// named axes. Letting go, or hiding the stick, centres it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Joystick : public Component {
    KV_COMPONENT(Joystick, Component)

public:
    static void Reflect(Reflector<Joystick>& r);

    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    bool useHorizontal = true;
    bool useVertical = true;

    // Deflection in -1..1 per axis; longer than 1 is cut back to the rim.
    void SetInput(const Vec2& deflection);
    void SetHorizontal(float x) { SetInput({x, input_.y}); }
    void SetVertical(float y) { SetInput({input_.x, y}); }
    void Release() { SetInput({0, 0}); }
    Vec2 input() const { return input_; }

    void OnDisable() override;

private:
    void publish();
    Vec2 input_{0, 0};
};

}  // namespace engine
