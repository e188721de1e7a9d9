/*
 * Registers a flag volume that leaves all trigger behaviour to its base.
 */
#include "game/world/EnterAreaSchlToire3F.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaSchlToire3F);

void EnterAreaSchlToire3F::Reflect(engine::Reflector<EnterAreaSchlToire3F>&) {}

}  // namespace game
