#include "game/world/YugePos.h"

namespace game {

KV_REGISTER_COMPONENT(YugePos);

}  // namespace game
