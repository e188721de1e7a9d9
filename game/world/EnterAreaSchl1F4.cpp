/*
 * Registers a flag volume whose tag and flag are constructor-fixed.
 */
#include "game/world/EnterAreaSchl1F4.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaSchl1F4);

void EnterAreaSchl1F4::Reflect(engine::Reflector<EnterAreaSchl1F4>&) {}

}  // namespace game
