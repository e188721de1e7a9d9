/*
 * Answers keyboard, pointer and tilt queries from the input system's frame snapshot. The system is
 * looked up on each call, so queries made before the engine exists read as idle instead of
 * failing. Axes and the jump button are built on the same key queries, while the setters pass
 * reports on to the system, where they wait for the next snapshot.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
InputSystem* System() {
    return Engine::Exists() ? Engine::Get().system<InputSystem>() : nullptr;
}

bool Held(KeyCode key) {
    InputSystem* s = System();
    return s && s->key(key).held;
}

// Either key of a side counts once and opposite sides cancel: D with RightArrow gives 1, A with D
// gives 0.
float KeyPair(KeyCode minus1, KeyCode minus2, KeyCode plus1, KeyCode plus2) {
    float v = 0;
    if (Held(plus1) || Held(plus2)) v += 1;
    if (Held(minus1) || Held(minus2)) v -= 1;
    return v;
}

constexpr KeyCode kJumpKey = KeyCode::Space;
}  // namespace

bool Input::GetKey(KeyCode key) {
    // The range check comes first because the system's key lookup indexes its array unchecked.
    return key < KeyCode::Count && Held(key);
}

bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = System();
    return s && key < KeyCode::Count && s->key(key).down;
}

bool Input::GetKeyUp(KeyCode key) {
    InputSystem* s = System();
    return s && key < KeyCode::Count && s->key(key).up;
}

float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal") return KeyPair(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    if (name == "Vertical") return KeyPair(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    return 0;
}

bool Input::GetButton(std::string_view name) {
    return name == "Jump" && GetKey(kJumpKey);
}
bool Input::GetButtonDown(std::string_view name) {
    return name == "Jump" && GetKeyDown(kJumpKey);
}
bool Input::GetButtonUp(std::string_view name) {
    return name == "Jump" && GetKeyUp(kJumpKey);
}

Vec3 Input::acceleration() {
    InputSystem* s = System();
    // The fallback equals the value an input system starts with, so the reading does not jump once
    // one exists.
    return s ? s->acceleration() : Vec3{0, 0, -1};
}

Vec2 Input::mousePosition() {
    InputSystem* s = System();
    return s ? s->pointerPosition() : Vec2{0, 0};
}

bool Input::GetMouseButton(int button) {
    InputSystem* s = System();
    return button == 0 && s && s->pointerHeld();
}

int Input::touchCount() {
    InputSystem* s = System();
    return s && s->pointerHeld() ? 1 : 0;
}

void Input::PressKey(KeyCode key) {
    if (InputSystem* s = System()) s->PressKey(key);
}

void Input::ReleaseKey(KeyCode key) {
    if (InputSystem* s = System()) s->ReleaseKey(key);
}

void Input::SetAcceleration(const Vec3& g) {
    if (InputSystem* s = System()) s->SetAcceleration(g);
}

}  // namespace engine
