#pragma once
// An on-screen button of the touch rig: pointer down and up on it press and release the named
// virtual button. A button that is hidden while pressed lets go, so nothing stays held.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class TouchButton : public Component {
    KV_COMPONENT(TouchButton, Component)

public:
    static void Reflect(Reflector<TouchButton>& r);

    std::string buttonName;

    void SetDownState();
    void SetUpState();
    bool pressed() const { return pressed_; }

    void OnDisable() override;

private:
    bool pressed_ = false;
};

}  // namespace engine
