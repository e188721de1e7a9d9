/*
 * Runs the singleton base's Awake first, then destroys this component when isInstance() is false;
 * both request fields are reflected.
 */
#include "game/core/LoadGameManager.h"

namespace game {

KV_REGISTER_COMPONENT(LoadGameManager);

void LoadGameManager::Reflect(engine::Reflector<LoadGameManager>& r) {
    r.field("LoadFlag", &LoadGameManager::LoadFlag);
    r.field("LoadSlot", &LoadGameManager::LoadSlot);
}

void LoadGameManager::Awake() {
    SingletonComponent<LoadGameManager>::Awake();
    if (!isInstance()) engine::Destroy(this);
}

}  // namespace game
