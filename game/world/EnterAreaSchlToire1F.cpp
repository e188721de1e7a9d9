/*
 * Registers a flag volume with an empty field list of its own.
 */
#include "game/world/EnterAreaSchlToire1F.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaSchlToire1F);

void EnterAreaSchlToire1F::Reflect(engine::Reflector<EnterAreaSchlToire1F>&) {}

}  // namespace game
