/*
 * A one-way check: it asks for the characters to be shown once the player stands inside a box, and
 * never asks for them to be hidden.
 */
#include "game/world/SuiroGaikotuManager.h"

#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(SuiroGaikotuManager);

void SuiroGaikotuManager::Reflect(engine::Reflector<SuiroGaikotuManager>& r) {
    r.method("CharacterBeginCheck", &SuiroGaikotuManager::CharacterBeginCheck);
}

void SuiroGaikotuManager::Awake() {
    instance = engine::Ref<SuiroGaikotuManager>(this);
}

void SuiroGaikotuManager::CharacterBeginCheck() {
    const SystemManager* world = SystemManager::Instance();
    if (!world || Shown) return;
    // All bounds are exclusive. The height has only an upper bound, so somebody passing above at
    // 1.4 or more does not count.
    const bool inside =
        world->Mx > 274.6f && world->Mx < 307.2f && world->Mz > 42 && world->Mz < 93.6f && world->My < 1.4f;
    if (inside) ShowCharacters(true);
}

}  // namespace game
