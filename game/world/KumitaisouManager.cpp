/*
 * Registers the component, exposes two of its fields through reflection and makes the object that
 * woke last the shared instance.
 */
#include "game/world/KumitaisouManager.h"

namespace game {

KV_REGISTER_COMPONENT(KumitaisouManager);

void KumitaisouManager::Reflect(engine::Reflector<KumitaisouManager>& r) {
    r.field("RandomPoint1", &KumitaisouManager::RandomPoint1).field("RandomPoint2", &KumitaisouManager::RandomPoint2);
}

void KumitaisouManager::Awake() {
    instance = engine::Ref<KumitaisouManager>(this);
}

void KumitaisouManager::Add(engine::Transform*) {}

}  // namespace game
