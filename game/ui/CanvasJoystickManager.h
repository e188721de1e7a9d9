#pragma once
// The control-scheme window of the very first start: slide control or on-screen joystick.
#include "engine/core/Component.h"

namespace game {

class CanvasJoystickManager : public engine::Component {
    KV_COMPONENT(CanvasJoystickManager, engine::Component)
public:
    static void Reflect(engine::Reflector<CanvasJoystickManager>& r);
    static CanvasJoystickManager* Instance() { return instance.get(); }

    // Sets the instance and hides the window; the title shows it on the first start.
    void Awake() override;
    void Show();
    void Hide();

private:
    static inline engine::Ref<CanvasJoystickManager> instance;
};

}  // namespace game
