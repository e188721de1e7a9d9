/*
 * Registers the marker component; it reflects nothing and runs no code.
 */
#include "game/world/TrophyMissionNameGetScript.h"

namespace game {

KV_REGISTER_COMPONENT(TrophyMissionNameGetScript);

}  // namespace game
