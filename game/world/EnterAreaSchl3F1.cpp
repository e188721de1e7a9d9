/*
 * Registers a flag volume bound to the camera's tag, not the player's.
 */
#include "game/world/EnterAreaSchl3F1.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaSchl3F1);

void EnterAreaSchl3F1::Reflect(engine::Reflector<EnterAreaSchl3F1>&) {}

}  // namespace game
