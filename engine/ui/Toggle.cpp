/*
 * Flips a switch on a click that ClickBlocker lets through, then runs the scene's handlers before
 * the code listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace engine {

KV_REGISTER_COMPONENT(Toggle);

void Toggle::Reflect(Reflector<Toggle>& r) {
    r.field("isOn", &Toggle::isOn_).field("onValueChanged", &Toggle::valueChangedCalls);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // Stored before the handlers run, so they read the new state through isOn.
    isOn_ = on;
    UiCall::RunAll(valueChangedCalls, Value(on), *this);
    onValueChanged.Invoke(on);
}

std::string Toggle::Click() {
    std::string blocker = ClickBlocker();
    if (!blocker.empty()) return blocker;
    Select();
    setIsOn(!isOn_);
    return {};
}

}  // namespace engine
