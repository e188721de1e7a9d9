#include "game/world/Kaban.h"

namespace game {

KV_REGISTER_COMPONENT(Kaban);

}  // namespace game
