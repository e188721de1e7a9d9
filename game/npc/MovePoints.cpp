/*
 * Registers the route component and its fields for reflection; it is pure data, with no start or
 * update step.
 */
#include "game/npc/MovePoints.h"

namespace game {

KV_REGISTER_COMPONENT(MovePoints);

void MovePoints::Reflect(engine::Reflector<MovePoints>& r) {
    r.field("Setumei", &MovePoints::Setumei)
        .field("MovePointCnct0", &MovePoints::MovePointCnct0)
        .field("MovePoint", &MovePoints::MovePoint)
        .field("MovePointCnct1", &MovePoints::MovePointCnct1);
}

}  // namespace game
