/*
 * Registers a flag volume; entry and exit handling is inherited.
 */
#include "game/world/EnterAreaSchl2F1.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaSchl2F1);

void EnterAreaSchl2F1::Reflect(engine::Reflector<EnterAreaSchl2F1>&) {}

}  // namespace game
