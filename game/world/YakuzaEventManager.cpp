/*
 * Keeps the state of the event and offers two independent clean-ups, both callable by name. Reset
 * leaves the mobs and their count alone, and DestroyMob leaves the boss and the entered flags
 * alone, so a full clean-up needs both.
 */
#include "game/world/YakuzaEventManager.h"

#include "engine/core/Engine.h"

namespace game {

KV_REGISTER_COMPONENT(YakuzaEventManager);

void YakuzaEventManager::Reflect(engine::Reflector<YakuzaEventManager>& r) {
    r.field("Boss", &YakuzaEventManager::Boss)
        .field("Mobs", &YakuzaEventManager::Mobs)
        .field("Entered1", &YakuzaEventManager::Entered1)
        .field("Entered2", &YakuzaEventManager::Entered2)
        .field("SpawnCnt", &YakuzaEventManager::SpawnCnt)
        .method("Reset", &YakuzaEventManager::Reset)
        .method("DestroyMob", &YakuzaEventManager::DestroyMob);
}

void YakuzaEventManager::Awake() {
    instance = engine::Ref<YakuzaEventManager>(this);
}

void YakuzaEventManager::Reset() {
    Entered1 = false;
    Entered2 = false;
    if (engine::GameObject* boss = Boss.get()) boss->SetActive(false);
}

void YakuzaEventManager::DestroyMob() {
    SpawnCnt = 0;
    for (auto& mob : Mobs) {
        if (engine::GameObject* m = mob.get()) {
            // Hidden first, so the mob is out of the scene whenever the destruction itself is
            // carried out.
            m->SetActive(false);
            engine::Engine::Get().Destroy(m);
        }
    }
    Mobs.clear();
}

}  // namespace game
