#pragma once
// The moths at the convenience store: shown from 15:30 to 17:00 while the player is near the store.
#include "game/world/EventShowManager.h"

namespace game {

class GaAI_GotoPoints : public EventShowManager {
    KV_COMPONENT(GaAI_GotoPoints, EventShowManager)
public:
    static void Reflect(engine::Reflector<GaAI_GotoPoints>& r);
    static GaAI_GotoPoints* Instance() { return instance.get(); }

    void Awake() override;
    void CharacterBeginCheck();

private:
    static inline engine::Ref<GaAI_GotoPoints> instance;
};

}  // namespace game
