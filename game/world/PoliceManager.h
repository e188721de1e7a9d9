#pragma once
// The police of the town. The police work completes it; the world manager refills its strength on
// each new weekday.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class PoliceManager : public engine::Component {
    KV_COMPONENT(PoliceManager, engine::Component)
public:
    static void Reflect(engine::Reflector<PoliceManager>& r);
    static PoliceManager* Instance() { return instance.get(); }

    void Awake() override;

    void ResetPoliceMaxCnt();
    // Sends officers after the attacker; true when some went. No officers are sent yet.
    bool KeikanChase(bool isKeikan, engine::GameObject* attacker);
    // The officers' answer when none could be sent (for now it only logs).
    void PoliceDie(engine::GameObject* attacker);

    int PoliceCnt = 0;
    int PoliceCntMax = 10;
    bool PoliceManLive = true;
    bool PoliceWomanLive = true;

private:
    static inline engine::Ref<PoliceManager> instance;
};

}  // namespace game
