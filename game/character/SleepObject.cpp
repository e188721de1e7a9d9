#include "game/character/SleepObject.h"

namespace game {

KV_REGISTER_COMPONENT(SleepObject);

void SleepObject::Reflect(engine::Reflector<SleepObject>&) {}

}  // namespace game
