#pragma once
// The UFO over the town at night (after 20:00 and before 03:00), placed at one of its authored points
// each time it comes out.
#include "engine/core/Transform.h"
#include "game/world/EventShowManager.h"

namespace game {

class UFOManager : public EventShowManager {
    KV_COMPONENT(UFOManager, EventShowManager)
public:
    static void Reflect(engine::Reflector<UFOManager>& r);
    static UFOManager* Instance() { return instance.get(); }

    void Awake() override;
    void CharacterBeginCheck();

    std::vector<engine::Ref<engine::Transform>> Points;

private:
    static inline engine::Ref<UFOManager> instance;
};

}  // namespace game
