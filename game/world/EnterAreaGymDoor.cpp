/*
 * Registers a volume whose setup lies wholly in its constructor arguments.
 */
#include "game/world/EnterAreaGymDoor.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaGymDoor);

void EnterAreaGymDoor::Reflect(engine::Reflector<EnterAreaGymDoor>&) {}

}  // namespace game
