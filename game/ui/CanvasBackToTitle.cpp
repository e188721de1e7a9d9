/*
 * Makes the question reachable through Instance(), then hides it until the system-setting button
 * activates its object.
 */
#include "game/ui/CanvasBackToTitle.h"

#include "engine/core/GameObject.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasBackToTitle);

void CanvasBackToTitle::Reflect(engine::Reflector<CanvasBackToTitle>&) {}

void CanvasBackToTitle::Awake() {
    instance = engine::Ref<CanvasBackToTitle>(this);
    gameObject().SetActive(false);
}

}  // namespace game
