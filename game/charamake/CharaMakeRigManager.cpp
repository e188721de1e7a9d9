/*
 * Registers the component and exposes its Characters slots to reflection under that name.
 */
#include "game/charamake/CharaMakeRigManager.h"

namespace game {

KV_REGISTER_COMPONENT(CharaMakeRigManager);

void CharaMakeRigManager::Reflect(engine::Reflector<CharaMakeRigManager>& r) {
    r.field("Characters", &CharaMakeRigManager::Characters);
}

}  // namespace game
