/*
 * Registers a flag volume; its Reflect has nothing to add.
 */
#include "game/world/EnterAreaSchl1F2.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaSchl1F2);

void EnterAreaSchl1F2::Reflect(engine::Reflector<EnterAreaSchl1F2>&) {}

}  // namespace game
