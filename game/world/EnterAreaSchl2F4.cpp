/*
 * Registers a flag volume; its class adds no trigger logic.
 */
#include "game/world/EnterAreaSchl2F4.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaSchl2F4);

void EnterAreaSchl2F4::Reflect(engine::Reflector<EnterAreaSchl2F4>&) {}

}  // namespace game
