/*
 * Exposes two point lists to authored data and makes the latest component to awake the one that
 * Instance() returns.
 */
#include "game/world/BalletManager.h"

namespace game {

KV_REGISTER_COMPONENT(BalletManager);

void BalletManager::Reflect(engine::Reflector<BalletManager>& r) {
    r.field("RandomPoint1", &BalletManager::RandomPoint1).field("RandomPoint2", &BalletManager::RandomPoint2);
}

void BalletManager::Awake() {
    instance = engine::Ref<BalletManager>(this);
}

void BalletManager::Add(engine::Transform*) {}

}  // namespace game
