/*
 * Gives the game a static front for the virtual buttons and axes that the input system keeps.
 * Reads come from the frame's snapshot, so a press or axis value set here shows from the next one
 * on, whereas a scale applies at once. Without a system, setters do nothing and reads give their
 * resting values.
 */
#include "engine/input/TouchInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
InputSystem* System() {
    return Engine::Exists() ? Engine::Get().system<InputSystem>() : nullptr;
}

// Null both without a system and for a name never pressed, so callers need one test for either.
const InputSystem::Edges* Button(std::string_view name) {
    InputSystem* s = System();
    return s ? s->button(name) : nullptr;
}
}  // namespace

bool TouchInput::GetButton(std::string_view name) {
    const auto* b = Button(name);
    return b && b->held;
}

bool TouchInput::GetButtonDown(std::string_view name) {
    const auto* b = Button(name);
    return b && b->down;
}

bool TouchInput::GetButtonUp(std::string_view name) {
    const auto* b = Button(name);
    return b && b->up;
}

float TouchInput::GetAxis(std::string_view name) {
    InputSystem* s = System();
    const InputSystem::Axis* a = s ? s->axis(name) : nullptr;
    // A value of 0.5 with a scale of 3 reads 1.5 here and 0.5 through GetAxisRaw.
    return a ? a->value * a->scale : 0;
}

float TouchInput::GetAxisRaw(std::string_view name) {
    InputSystem* s = System();
    const InputSystem::Axis* a = s ? s->axis(name) : nullptr;
    return a ? a->value : 0;
}

void TouchInput::SetButtonDown(std::string_view name) {
    if (InputSystem* s = System()) s->PressButton(name);
}

void TouchInput::SetButtonUp(std::string_view name) {
    if (InputSystem* s = System()) s->ReleaseButton(name);
}

void TouchInput::SetAxis(std::string_view name, float value) {
    if (InputSystem* s = System()) s->SetAxis(name, value);
}

void TouchInput::SetAxisScale(std::string_view name, float scale) {
    if (InputSystem* s = System()) s->SetAxisScale(name, scale);
}

float TouchInput::AxisScale(std::string_view name) {
    InputSystem* s = System();
    const InputSystem::Axis* a = s ? s->axis(name) : nullptr;
    // A new axis also starts at 1.
    return a ? a->scale : 1;
}

void TouchInput::SetScreenResolution(int width, int height, bool fullScreen) {
    // The sink is null until a host plugs one in, and calling it then would crash.
    if (!screenResolutionSink) {
        LogWarning("input: no screen to set to {}x{}", width, height);
        return;
    }
    screenResolutionSink(width, height, fullScreen);
}

}  // namespace engine
