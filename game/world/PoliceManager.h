#pragma once
// The police of the town. The police work completes it; the world manager refills its strength on
// each new weekday.
#include "engine/core/Component.h"

namespace game {

class PoliceManager : public engine::Component {
    KV_COMPONENT(PoliceManager, engine::Component)
public:
    static void Reflect(engine::Reflector<PoliceManager>& r);
    static PoliceManager* Instance() { return instance.get(); }

    void Awake() override;

    void ResetPoliceMaxCnt();

    int PoliceCnt = 0;
    int PoliceCntMax = 10;
    bool PoliceManLive = true;
    bool PoliceWomanLive = true;

private:
    static inline engine::Ref<PoliceManager> instance;
};

}  // namespace game
