#include "game/npc/LikeManager.h"

namespace game {

KV_REGISTER_COMPONENT(LikeManager);

}  // namespace game
