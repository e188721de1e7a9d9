/*
 * Registers a flag volume that brings no settings of its own.
 */
#include "game/world/EnterAreaSchl2F2.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaSchl2F2);

void EnterAreaSchl2F2::Reflect(engine::Reflector<EnterAreaSchl2F2>&) {}

}  // namespace game
