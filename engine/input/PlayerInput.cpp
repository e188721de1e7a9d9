/*
 * Passes the touch rig's axes and buttons on while the component is active and enabled, and
 * otherwise answers 0 or false; nothing is stored here, so switching it on or off counts from the
 * next call.
 */
#include "engine/input/PlayerInput.h"

#include "engine/input/TouchInput.h"

namespace engine {

KV_REGISTER_COMPONENT(PlayerInput);

void PlayerInput::Reflect(Reflector<PlayerInput>&) {}

float PlayerInput::GetAxis(std::string_view name) const {
    return isActiveAndEnabled() ? TouchInput::GetAxis(name) : 0;
}

bool PlayerInput::GetButton(std::string_view name) const {
    return isActiveAndEnabled() && TouchInput::GetButton(name);
}

bool PlayerInput::GetButtonDown(std::string_view name) const {
    return isActiveAndEnabled() && TouchInput::GetButtonDown(name);
}

bool PlayerInput::GetButtonUp(std::string_view name) const {
    return isActiveAndEnabled() && TouchInput::GetButtonUp(name);
}

}  // namespace engine
