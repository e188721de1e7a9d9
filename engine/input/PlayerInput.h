#pragma once
// The touch rig's input component on a body: the body's controller reads the rig through it, so
// switching it off (a body that is not played) makes the body deaf to the controls.
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class PlayerInput : public Component {
    KV_COMPONENT(PlayerInput, Component)

public:
    static void Reflect(Reflector<PlayerInput>& r);

    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
};

}  // namespace engine
