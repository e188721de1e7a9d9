/*
 * Registers a flag volume configured in code, not by reflected fields.
 */
#include "game/world/EnterAreaSchl2F3.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaSchl2F3);

void EnterAreaSchl2F3::Reflect(engine::Reflector<EnterAreaSchl2F3>&) {}

}  // namespace game
