#pragma once
// A small volume beside a bed: the player stepping in is handed the bed; stepping out before lying
// down takes it back.
#include "engine/core/Component.h"

namespace game {

class SleepObject;

class SleepTrigger : public engine::Component {
    KV_COMPONENT(SleepTrigger, engine::Component)
public:
    static void Reflect(engine::Reflector<SleepTrigger>& r);

    engine::Ref<SleepObject> m_SleepObject;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
