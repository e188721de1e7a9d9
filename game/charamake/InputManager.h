#pragma once
// The maker's name field: the typed name becomes the edited avatar's name.
#include "engine/core/Component.h"
#include "engine/ui/InputField.h"

namespace game {

class InputManager : public engine::Component {
    KV_COMPONENT(InputManager, engine::Component)
public:
    static void Reflect(engine::Reflector<InputManager>& r);
    static InputManager* Instance() { return instance.get(); }

    void Awake() override;
    // Bound to the field's end-edit event with the scene.
    void InputName();

    engine::Ref<engine::InputField> inputField;

private:
    static inline engine::Ref<InputManager> instance;
};

}  // namespace game
