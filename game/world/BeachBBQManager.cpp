/*
 * Shows or hides the party's characters from the clock and the player's position.
 */
#include "game/world/BeachBBQManager.h"

#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(BeachBBQManager);

void BeachBBQManager::Reflect(engine::Reflector<BeachBBQManager>& r) {
    r.method("CharacterBeginCheck", &BeachBBQManager::CharacterBeginCheck);
}

void BeachBBQManager::Awake() {
    instance = engine::Ref<BeachBBQManager>(this);
}

void BeachBBQManager::CharacterBeginCheck() {
    // The clock bounds are seconds of the day: 17.5 * 3600 = 63000 and 21 * 3600 = 75600.
    ShowCharacters(ClockIn(63000, 75600) && PlayerInside(-290, 177, -245, -357, -197));
}

}  // namespace game
