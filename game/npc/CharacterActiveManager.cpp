/*
 * Activates the listed objects one per Update. Awake takes Max from the list size, Cnt marks the
 * next entry, and the component disables itself when Cnt reaches Max.
 */
#include "game/npc/CharacterActiveManager.h"

namespace game {

KV_REGISTER_COMPONENT(CharacterActiveManager);

void CharacterActiveManager::Reflect(engine::Reflector<CharacterActiveManager>& r) {
    r.field("ActiveCharacters", &CharacterActiveManager::ActiveCharacters)
        .field("Cnt", &CharacterActiveManager::Cnt)
        .field("Max", &CharacterActiveManager::Max);
}

void CharacterActiveManager::Awake() {
    Max = static_cast<int32_t>(ActiveCharacters.size());
    if (Max == 0) setEnabled(false);
}

void CharacterActiveManager::Update() {
    if (Cnt < 0 || Cnt >= Max) {
        setEnabled(false);
        return;
    }
    // An empty reference still uses up its frame, since Cnt moves on regardless.
    if (engine::GameObject* go = ActiveCharacters[static_cast<size_t>(Cnt)].get()) go->SetActive(true);
    ++Cnt;
    if (Cnt >= Max) setEnabled(false);
}

}  // namespace game
