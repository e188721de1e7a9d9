/*
 * Recycles objects through one stack of sleeping copies per template, keyed by the template's
 * instance id. Instantiate wakes a stacked copy or clones the template and notes the clone's
 * origin in templateOf_; Destroy reads that note to find the stack the copy goes back to. Without
 * an engine, Instantiate returns null and Destroy does nothing.
 */
#include "game/character/rig/ObjectPool.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game::PlayerRig {

KV_REGISTER_SYSTEM(ObjectPool);

ObjectPool* ObjectPool::Pool() {
    return engine::Engine::Exists() ? engine::Engine::Get().system<ObjectPool>() : nullptr;
}

engine::GameObject* ObjectPool::Instantiate(const engine::GameObject& original, const engine::Vec3& position,
                                            const engine::Quat& rotation) {
    ObjectPool* pool = Pool();
    if (!pool) return nullptr;
    auto& list = pool->free_[original.instanceId()];
    // Works from the top of the stack, so the copy put to sleep last is handed out first; dead
    // references are dropped on the way.
    while (!list.empty()) {
        engine::GameObject* go = list.back().get();
        list.pop_back();
        if (!go) continue;  // destroyed while asleep
        go->transform().SetPositionAndRotation(position, rotation);
        go->SetActive(true);
        return go;
    }
    engine::GameObject* copy = engine::Engine::Get().Instantiate(original, position, rotation);
    if (!copy) return nullptr;
    // This entry marks the copy as pooled; without it Destroy would destroy the copy for good.
    pool->templateOf_[copy->instanceId()] = original.instanceId();
    copy->SetActive(true);  // templates are often kept asleep; what the pool hands out is awake
    return copy;
}

void ObjectPool::Destroy(engine::GameObject* instance) {
    if (!instance) return;
    ObjectPool* pool = Pool();
    if (!pool) return;
    auto it = pool->templateOf_.find(instance->instanceId());
    if (it == pool->templateOf_.end()) {
        engine::Destroy(instance);
        return;
    }
    if (!instance->activeSelf()) return;  // already back in the pool
    instance->SetActive(false);
    pool->free_[it->second].emplace_back(instance);
}

int ObjectPool::FreeCount(const engine::GameObject& original) {
    ObjectPool* pool = Pool();
    if (!pool) return 0;
    auto it = pool->free_.find(original.instanceId());
    return it == pool->free_.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace game::PlayerRig
