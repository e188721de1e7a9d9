/*
 * Presses and releases a named virtual button through TouchInput, noting in pressed_ whether this
 * component holds it.
 */
#include "engine/input/TouchButton.h"

#include "engine/core/Log.h"
#include "engine/input/TouchInput.h"

namespace engine {

KV_REGISTER_COMPONENT(TouchButton);

void TouchButton::Reflect(Reflector<TouchButton>& r) {
    r.field("buttonName", &TouchButton::buttonName)
        .property("pressed", &TouchButton::pressed)
        .method("SetDownState", &TouchButton::SetDownState)
        .method("SetUpState", &TouchButton::SetUpState);
}

void TouchButton::SetDownState() {
    if (buttonName.empty()) {
        LogWarning("input: touch button {} has no button name", name());
        return;
    }
    pressed_ = true;
    TouchInput::SetButtonDown(buttonName);
}

void TouchButton::SetUpState() {
    pressed_ = false;
    TouchInput::SetButtonUp(buttonName);
}

void TouchButton::OnDisable() {
    // Without the test, hiding an untouched button would also release the name when another
    // source, such as the press command, holds it.
    if (pressed_) SetUpState();
}

}  // namespace engine
