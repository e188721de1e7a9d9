/*
 * Gathers objects in a list and destroys them together on request. Instance searches for the
 * holder when none is cached and remembers it, and Awake relies on this to decide which copy
 * stays.
 */
#include "game/core/DestroyManager.h"

#include "engine/core/Engine.h"

namespace game {

KV_REGISTER_COMPONENT(DestroyManager);

void DestroyManager::Reflect(engine::Reflector<DestroyManager>& r) {
    r.field("DestroyObj", &DestroyManager::DestroyObj);
    r.method("DestoryAll", &DestroyManager::DestoryAll);
}

DestroyManager* DestroyManager::Instance() {
    if (DestroyManager* found = instance.get()) return found;
    DestroyManager* found = engine::FindObjectOfType<DestroyManager>();
    if (!found) {
        engine::LogError("DestroyManageris nothing");
        return nullptr;
    }
    instance = engine::Ref<DestroyManager>(found);
    return found;
}

void DestroyManager::Awake() {
    if (Instance() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    engine::Engine::Get().DontDestroyOnLoad(gameObject());
}

void DestroyManager::AddDestroyObj(engine::GameObject* obj) {
    DestroyObj.emplace_back(obj);
}

void DestroyManager::DestoryAll() {
    for (const auto& entry : DestroyObj)
        if (engine::GameObject* go = entry.get()) engine::Destroy(go);
    DestroyObj.clear();
}

}  // namespace game
