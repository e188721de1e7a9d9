#pragma once
// A volume that switches one object as the player comes and goes: on entry (when `In` is set) the
// object is switched to `In_Active`, on exit (when `Exit` is set) to the opposite.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class EnterTriggerObjActive : public engine::Component {
    KV_COMPONENT(EnterTriggerObjActive, engine::Component)
public:
    static void Reflect(engine::Reflector<EnterTriggerObjActive>& r);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Ref<engine::GameObject> obj;
    bool In = true;
    bool Exit = true;
    bool In_Active = true;
};

}  // namespace game
