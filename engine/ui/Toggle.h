#pragma once
// An on/off switch. Its change handlers run on a player's click and on a set from code, but only when
// the state really changes; SetIsOnWithoutNotify changes it silently.
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
    KV_COMPONENT(Toggle, Selectable)
public:
    static void Reflect(Reflector<Toggle>& r);

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    // A player's click flips the state; returns why not when the toggle is not clickable.
    std::string Click();

    // Handlers bound in the scene file (its "onValueChanged" list); a handler without a fixed
    // argument gets the new state.
    std::vector<UiCall> valueChangedCalls;
    UiEvent<bool> onValueChanged;

private:
    bool isOn_ = true;
};

}  // namespace engine
