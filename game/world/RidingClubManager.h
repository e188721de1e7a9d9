#pragma once
// The riding club behind the school: its riders show from 15:00 to 19:00 while the player is not
// outside the school grounds.
#include "game/world/EventShowManager.h"

namespace game {

class RidingClubManager : public EventShowManager {
    KV_COMPONENT(RidingClubManager, EventShowManager)
public:
    static void Reflect(engine::Reflector<RidingClubManager>& r);
    static RidingClubManager* Instance() { return instance.get(); }

    void Awake() override;
    void CharacterBeginCheck();

private:
    static inline engine::Ref<RidingClubManager> instance;
};

}  // namespace game
