#pragma once
// The yakuza office event. The events work completes it; the world manager resets it on each new weekday.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class YakuzaEventManager : public engine::Component {
    KV_COMPONENT(YakuzaEventManager, engine::Component)
public:
    static void Reflect(engine::Reflector<YakuzaEventManager>& r);
    static YakuzaEventManager* Instance() { return instance.get(); }

    void Awake() override;

    // Clears the two entered flags and hides the boss.
    void Reset();
    // Spawn count 0; every spawned member hidden and destroyed.
    void DestroyMob();

    engine::Ref<engine::GameObject> Boss;
    std::vector<engine::Ref<engine::GameObject>> Mobs;
    bool Entered1 = false;
    bool Entered2 = false;
    int SpawnCnt = 0;

private:
    static inline engine::Ref<YakuzaEventManager> instance;
};

}  // namespace game
