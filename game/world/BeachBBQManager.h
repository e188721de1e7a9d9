#pragma once
// The beach party: shown from 17:30 to 21:00 while the player is on the beach.
#include "game/world/EventShowManager.h"

namespace game {

class BeachBBQManager : public EventShowManager {
    KV_COMPONENT(BeachBBQManager, EventShowManager)
public:
    static void Reflect(engine::Reflector<BeachBBQManager>& r);
    static BeachBBQManager* Instance() { return instance.get(); }

    void Awake() override;
    void CharacterBeginCheck();

private:
    static inline engine::Ref<BeachBBQManager> instance;
};

}  // namespace game
