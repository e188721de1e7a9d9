#pragma once
// The night-school skeletons and statues: shown in the authored window while the player is in the
// school building.
#include "game/world/EventShowManager.h"

namespace game {

class HoneoManager : public EventShowManager {
    KV_COMPONENT(HoneoManager, EventShowManager)
public:
    static void Reflect(engine::Reflector<HoneoManager>& r);
    static HoneoManager* Instance() { return instance.get(); }

    void Awake() override;
    void CharacterBeginCheck();

    float BeginTime = 72000;
    float EndTime = 86400;

private:
    static inline engine::Ref<HoneoManager> instance;
};

}  // namespace game
