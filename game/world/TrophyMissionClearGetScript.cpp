/*
 * Registers the marker component, which has no reflected fields and no behaviour.
 */
#include "game/world/TrophyMissionClearGetScript.h"

namespace game {

KV_REGISTER_COMPONENT(TrophyMissionClearGetScript);

}  // namespace game
