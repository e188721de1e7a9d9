/*
 * Shows or hides the riders by clock and place id, and separately finds a free horse in its own
 * list. SearchHorse looks neither at the hours nor at whether the riders are shown.
 */
#include "game/world/RidingClubManager.h"

#include "game/character/rig/RideableObject.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(RidingClubManager);

void RidingClubManager::Reflect(engine::Reflector<RidingClubManager>& r) {
    r.field("Horses", &RidingClubManager::Horses).method("CharacterBeginCheck", &RidingClubManager::CharacterBeginCheck);
}

void RidingClubManager::Awake() {
    instance = engine::Ref<RidingClubManager>(this);
}

void RidingClubManager::CharacterBeginCheck() {
    const SystemManager* world = SystemManager::Instance();
    // Without a world this is false, but ClockIn fails then too, so the riders are still hidden.
    const bool away = world && world->m_CharaPlace == SystemManager::PlaceID::SchoolOut;
    ShowCharacters(ClockIn(54000, 68400) && !away);
}

engine::GameObject* RidingClubManager::SearchHorse() const {
    for (const engine::Ref<engine::GameObject>& horse : Horses) {
        engine::GameObject* h = horse.get();
        if (!h) continue;
        const auto* rideable = h->GetComponent<PlayerRig::RideableObject>();
        // List order decides among free horses; one without a RideableObject is passed over like a
        // ridden one.
        if (rideable && !rideable->m_Rider) return h;
    }
    return nullptr;
}

}  // namespace game
