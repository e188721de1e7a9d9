/*
 * Turns the whole transform straight to the target's current position on each update, with no
 * smoothing; min and max do not limit the turn. Without a target the last rotation stays.
 */
#include "game/npc/LookAtFace.h"

namespace game {

KV_REGISTER_COMPONENT(LookAtFace);

void LookAtFace::Reflect(engine::Reflector<LookAtFace>& r) {
    r.field("Target", &LookAtFace::Target)
        .field("min", &LookAtFace::min)
        .field("max", &LookAtFace::max)
        .field("eulerAngleX", &LookAtFace::eulerAngleX)
        .field("eulerAngleY", &LookAtFace::eulerAngleY);
}

void LookAtFace::Update() {
    const engine::Transform* target = Target.get();
    if (!target) return;
    transform().LookAt(target->position());
}

}  // namespace game
