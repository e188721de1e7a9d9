/*
 * Walks the engine's CharacterStatus objects and returns at the first active match, so the first
 * inactive match is used just when the whole list holds no active one.
 */
#include "game/character/CharacterLookup.h"

#include <vector>

#include "engine/core/Engine.h"
#include "game/character/CharacterStatus.h"

namespace game {

CharacterStatus* StatusOfId(int id, bool activeOnly) {
    std::vector<CharacterStatus*> records;
    engine::Engine::Get().FindObjectsOfType(records, !activeOnly);
    CharacterStatus* inactive = nullptr;
    for (CharacterStatus* status : records) {
        if (status->ID != id) continue;
        if (status->gameObject().activeInHierarchy()) return status;
        if (!inactive) inactive = status;
    }
    return activeOnly ? nullptr : inactive;
}

}  // namespace game
