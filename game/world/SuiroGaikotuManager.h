#pragma once
// The waterway skeletons: shown once the player walks down into the waterway.
#include "game/world/EventShowManager.h"

namespace game {

class SuiroGaikotuManager : public EventShowManager {
    KV_COMPONENT(SuiroGaikotuManager, EventShowManager)
public:
    static void Reflect(engine::Reflector<SuiroGaikotuManager>& r);
    static SuiroGaikotuManager* Instance() { return instance.get(); }

    void Awake() override;
    void CharacterBeginCheck();

private:
    static inline engine::Ref<SuiroGaikotuManager> instance;
};

}  // namespace game
