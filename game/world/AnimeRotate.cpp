/*
 * Turns its object about y by speed times the step time, so 90 makes a quarter turn per second.
 */
#include "game/world/AnimeRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

KV_REGISTER_COMPONENT(AnimeRotate);

void AnimeRotate::Reflect(engine::Reflector<AnimeRotate>& r) {
    r.field("speed", &AnimeRotate::speed);
}

void AnimeRotate::FixedUpdate() {
    if (speed == 0) return;
    transform().Rotate(engine::Vec3(0, speed * engine::Time::deltaTime(), 0));
}

}  // namespace game
