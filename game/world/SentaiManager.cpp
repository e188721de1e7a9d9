/*
 * Decides on each call whether the squad is shown, from the clock and the player's place together.
 */
#include "game/world/SentaiManager.h"

#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(SentaiManager);

void SentaiManager::Reflect(engine::Reflector<SentaiManager>& r) {
    r.method("CharacterBeginCheck", &SentaiManager::CharacterBeginCheck);
}

void SentaiManager::Awake() {
    instance = engine::Ref<SentaiManager>(this);
}

void SentaiManager::CharacterBeginCheck() {
    // Clock bounds are seconds of the day: 61200 / 3600 = 17 and 75600 / 3600 = 21.
    ShowCharacters(ClockIn(61200, 75600) && PlayerInside(-50, 19, -0.1f, -171, 93));
}

}  // namespace game
