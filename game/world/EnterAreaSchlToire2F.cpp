/*
 * Registers a flag volume; the flag it drives is set at construction.
 */
#include "game/world/EnterAreaSchlToire2F.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaSchlToire2F);

void EnterAreaSchlToire2F::Reflect(engine::Reflector<EnterAreaSchlToire2F>&) {}

}  // namespace game
