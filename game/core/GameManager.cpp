/*
 * Registers the marker component, which has no fields to reflect.
 */
#include "game/core/GameManager.h"

namespace game {

KV_REGISTER_COMPONENT(GameManager);

void GameManager::Reflect(engine::Reflector<GameManager>&) {}

}  // namespace game
