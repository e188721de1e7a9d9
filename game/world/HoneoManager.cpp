/*
 * Joins a clock test over two adjustable bounds with a test of the player's current place id, and
 * hands the result to ShowCharacters.
 */
#include "game/world/HoneoManager.h"

#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(HoneoManager);

void HoneoManager::Reflect(engine::Reflector<HoneoManager>& r) {
    r.field("BeginTime", &HoneoManager::BeginTime)
        .field("EndTime", &HoneoManager::EndTime)
        .method("CharacterBeginCheck", &HoneoManager::CharacterBeginCheck);
}

void HoneoManager::Awake() {
    instance = engine::Ref<HoneoManager>(this);
}

void HoneoManager::CharacterBeginCheck() {
    const SystemManager* world = SystemManager::Instance();
    const bool inSchool = world && world->m_CharaPlace == SystemManager::PlaceID::SchoolIn;
    // ClockIn does not wrap past midnight, so a BeginTime later than EndTime would never show the
    // group.
    ShowCharacters(ClockIn(BeginTime, EndTime) && inSchool);
}

}  // namespace game
