/*
 * Registers a flag volume with no per-instance settings declared here.
 */
#include "game/world/EnterAreaSchl1F3.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaSchl1F3);

void EnterAreaSchl1F3::Reflect(engine::Reflector<EnterAreaSchl1F3>&) {}

}  // namespace game
