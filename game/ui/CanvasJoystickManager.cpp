/*
 * Keeps one window reachable through a static reference and switches its whole object on and off.
 * Awake stores that reference before hiding, so Show can still be reached while the window is
 * inactive.
 */
#include "game/ui/CanvasJoystickManager.h"

#include "engine/core/GameObject.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasJoystickManager);

void CanvasJoystickManager::Reflect(engine::Reflector<CanvasJoystickManager>&) {}

void CanvasJoystickManager::Awake() {
    instance = engine::Ref<CanvasJoystickManager>(this);
    gameObject().SetActive(false);
}

void CanvasJoystickManager::Show() {
    gameObject().SetActive(true);
}

void CanvasJoystickManager::Hide() {
    gameObject().SetActive(false);
}

}  // namespace game
