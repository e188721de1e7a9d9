/*
 * Turns camera entry and exit into paired on and off calls for one area, which is identified by
 * AreaName and num together. Colliders with other tags are ignored.
 */
#include "game/world/EnterArea.h"

#include "engine/physics/Collider.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(EnterArea);

void EnterArea::Reflect(engine::Reflector<EnterArea>& r) {
    r.field("AreaName", &EnterArea::AreaName).field("num", &EnterArea::num);
}

void EnterArea::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("MainCamera")) SystemManager::VisibleArea(AreaName, num, true);
}

void EnterArea::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("MainCamera")) SystemManager::VisibleArea(AreaName, num, false);
}

}  // namespace game
