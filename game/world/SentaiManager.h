#pragma once
// The hero squad: shown from 17:00 to 21:00 while the player is in the town centre.
#include "game/world/EventShowManager.h"

namespace game {

class SentaiManager : public EventShowManager {
    KV_COMPONENT(SentaiManager, EventShowManager)
public:
    static void Reflect(engine::Reflector<SentaiManager>& r);
    static SentaiManager* Instance() { return instance.get(); }

    void Awake() override;
    void CharacterBeginCheck();

private:
    static inline engine::Ref<SentaiManager> instance;
};

}  // namespace game
