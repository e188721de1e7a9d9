/*
 * Registers a flag volume whose class supplies only constructor arguments and registration.
 */
#include "game/world/EnterAreaSchl3F3.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaSchl3F3);

void EnterAreaSchl3F3::Reflect(engine::Reflector<EnterAreaSchl3F3>&) {}

}  // namespace game
