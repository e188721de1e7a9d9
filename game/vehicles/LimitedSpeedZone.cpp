/*
 * Offers a speed cap as an authored field and, at Start, turns off the zone's renderer if it has
 * one.
 */
#include "game/vehicles/LimitedSpeedZone.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace game {

KV_REGISTER_COMPONENT(LimitedSpeedZone);

void LimitedSpeedZone::Reflect(engine::Reflector<LimitedSpeedZone>& r) {
    r.field("maxSpeed", &LimitedSpeedZone::maxSpeed);
}

void LimitedSpeedZone::Start() {
    if (engine::Renderer* shown = GetComponent<engine::Renderer>()) shown->setEnabled(false);
}

}  // namespace game
