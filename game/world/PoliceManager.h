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
    // Sends every living officer of the roster's police (with `near` only those within a squared
    // distance of kNearSquared of the player) after the attacker; true when any was sent.
    bool KeikanChase(bool near, engine::GameObject* attacker);
    // No officer could answer: the police strength counts down and, while some is left, more
    // police come after the attacker (the police work brings the patrol car and new officers).
    void PoliceDie(engine::GameObject* attacker);

    static constexpr float kNearSquared = 200;

    int PoliceCnt = 0;
    int PoliceCntMax = 10;
    bool PoliceManLive = true;
    bool PoliceWomanLive = true;

private:
    static inline engine::Ref<PoliceManager> instance;
};

}  // namespace game
