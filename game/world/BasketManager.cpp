/*
 * Holds the basketball spots and makes balls at them on request. The latest component to awake
 * becomes the one Instance() returns.
 */
#include "game/world/BasketManager.h"

#include "engine/core/Engine.h"

namespace game {

KV_REGISTER_COMPONENT(BasketManager);

void BasketManager::Reflect(engine::Reflector<BasketManager>& r) {
    r.field("BasketBall", &BasketManager::BasketBall)
        .field("RandomPoint1", &BasketManager::RandomPoint1)
        .field("RandomPoint2", &BasketManager::RandomPoint2)
        .field("ShootPoint1", &BasketManager::ShootPoint1)
        .field("ShootPoint2", &BasketManager::ShootPoint2);
}

void BasketManager::Awake() {
    instance = engine::Ref<BasketManager>(this);
}

engine::GameObject* BasketManager::Add(engine::Transform* point) {
    const engine::GameObject* ball = BasketBall.get();
    // An unset template or a missing point ends here, before either is dereferenced, so callers
    // must expect null.
    if (!point || !ball) return nullptr;
    return engine::Instantiate(*ball, &point->gameObject());
}

}  // namespace game
