#pragma once
// The home-economics room's anglerfish lesson as the NPC actions see it: the lesson's cleared flag,
// the eating check volume (the box collider on this object) and the resets of the fish. Only these are
// here so far; the events work completes the lesson.
#include "engine/core/Component.h"

namespace game {

class KateikaManager : public engine::Component {
    KV_COMPONENT(KateikaManager, engine::Component)
public:
    static void Reflect(engine::Reflector<KateikaManager>& r);
    static KateikaManager* Instance() { return instance.get(); }
    void Awake() override { instance = engine::Ref<KateikaManager>(this); }

    bool AnkouClearFlag = false;
    // Anglerfish back on their dishes at full health / started ones killed and put back.
    void AnkouLifeReset() {}
    void AnkouCookSet() {}
    // The eating check volume on or off.
    void EatCheck(bool on);

private:
    static inline engine::Ref<KateikaManager> instance;
};

}  // namespace game
