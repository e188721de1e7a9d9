/*
 * Shows or hides the wedding's characters from the clock and the player's position.
 */
#include "game/world/ChapelEventManager.h"

#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(ChapelEventManager);

void ChapelEventManager::Reflect(engine::Reflector<ChapelEventManager>& r) {
    r.method("CharacterBeginCheck", &ChapelEventManager::CharacterBeginCheck);
}

void ChapelEventManager::Awake() {
    instance = engine::Ref<ChapelEventManager>(this);
}

void ChapelEventManager::CharacterBeginCheck() {
    // The clock bounds are seconds of the day: 18 * 3600 = 64800 and 21 * 3600 = 75600.
    ShowCharacters(ClockIn(64800, 75600) && PlayerInside(250, 321, 5.9f, -229, -54));
}

}  // namespace game
