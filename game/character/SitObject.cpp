#include "game/character/SitObject.h"

namespace game {

KV_REGISTER_COMPONENT(SitObject);

void SitObject::Reflect(engine::Reflector<SitObject>&) {}

}  // namespace game
