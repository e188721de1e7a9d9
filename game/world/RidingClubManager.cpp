#include "game/world/RidingClubManager.h"

#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(RidingClubManager);

void RidingClubManager::Reflect(engine::Reflector<RidingClubManager>& r) {
    r.method("CharacterBeginCheck", &RidingClubManager::CharacterBeginCheck);
}

void RidingClubManager::Awake() {
    instance = engine::Ref<RidingClubManager>(this);
}

void RidingClubManager::CharacterBeginCheck() {
    const SystemManager* world = SystemManager::Instance();
    const bool away = world && world->m_CharaPlace == SystemManager::PlaceID::SchoolOut;
    ShowCharacters(ClockIn(54000, 68400) && !away);
}

}  // namespace game
