#include "game/npc/LoveFaceHot.h"

namespace game {

KV_REGISTER_COMPONENT(LoveFaceHot);

}  // namespace game
