/*
 * Registers a component type that has no reflected fields or behaviour.
 */
#include "game/core/SaveCharaMakeManager.h"

namespace game {

KV_REGISTER_COMPONENT(SaveCharaMakeManager);

void SaveCharaMakeManager::Reflect(engine::Reflector<SaveCharaMakeManager>&) {}

}  // namespace game
