#pragma once
// The riding club behind the school: its riders show from 15:00 to 19:00 while the player is not
// outside the school grounds.
#include <vector>

#include "game/world/EventShowManager.h"

namespace game {

class RidingClubManager : public EventShowManager {
    KV_COMPONENT(RidingClubManager, EventShowManager)
public:
    static void Reflect(engine::Reflector<RidingClubManager>& r);
    static RidingClubManager* Instance() { return instance.get(); }

    void Awake() override;
    void CharacterBeginCheck();
    // The rideable part of the first club horse nobody rides; null when all are taken or none exist.
    engine::GameObject* SearchHorse() const;

    std::vector<engine::Ref<engine::GameObject>> Horses;  // the club's horses (their rideable parts)

private:
    static inline engine::Ref<RidingClubManager> instance;
};

}  // namespace game
