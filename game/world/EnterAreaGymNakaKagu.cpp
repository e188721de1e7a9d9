/*
 * Registers a volume that differs from its siblings only in constructor arguments.
 */
#include "game/world/EnterAreaGymNakaKagu.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaGymNakaKagu);

void EnterAreaGymNakaKagu::Reflect(engine::Reflector<EnterAreaGymNakaKagu>&) {}

}  // namespace game
