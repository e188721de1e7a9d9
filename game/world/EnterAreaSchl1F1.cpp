/*
 * Registers a flag volume that adds no reflected fields itself.
 */
#include "game/world/EnterAreaSchl1F1.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaSchl1F1);

void EnterAreaSchl1F1::Reflect(engine::Reflector<EnterAreaSchl1F1>&) {}

}  // namespace game
