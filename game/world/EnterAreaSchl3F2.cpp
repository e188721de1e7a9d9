/*
 * Registers a flag volume, bound to the player's tag by its constructor.
 */
#include "game/world/EnterAreaSchl3F2.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaSchl3F2);

void EnterAreaSchl3F2::Reflect(engine::Reflector<EnterAreaSchl3F2>&) {}

}  // namespace game
