#pragma once
// A volume on a road that shows one object when a driven car comes in (or, with `UnVisible`, hides
// it). Only a car whose vehicle controller is on counts; nothing happens when it leaves, so the state
// stays until the next car. The object starts hidden unless `OnStartVisible` is set.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class EnterVisibleTriggerCar : public engine::Component {
    KV_COMPONENT(EnterVisibleTriggerCar, engine::Component)
public:
    static void Reflect(engine::Reflector<EnterVisibleTriggerCar>& r);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Ref<engine::GameObject> Obj;
    bool OnStartVisible = false;
    bool UnVisible = false;
};

}  // namespace game
