#pragma once
// The chapel wedding: shown from 18:00 to 21:00 while the player is at the chapel.
#include "game/world/EventShowManager.h"

namespace game {

class ChapelEventManager : public EventShowManager {
    KV_COMPONENT(ChapelEventManager, EventShowManager)
public:
    static void Reflect(engine::Reflector<ChapelEventManager>& r);
    static ChapelEventManager* Instance() { return instance.get(); }

    void Awake() override;
    void CharacterBeginCheck();

private:
    static inline engine::Ref<ChapelEventManager> instance;
};

}  // namespace game
