#pragma once
// A volume that reveals a hidden money object and clears the school-roof mission when the player
// drives a car into it (or, without CarOnly, when anything enters). It fires once per scene load.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Collider;
}

namespace game {

class MoneyActiveTrigger : public engine::Component {
    KV_COMPONENT(MoneyActiveTrigger, engine::Component)
public:
    static void Reflect(engine::Reflector<MoneyActiveTrigger>& r);

    void OnTriggerEnter(engine::Collider& other) override;

    engine::Ref<engine::GameObject> MoneyObj;
    int MoneyNum = 0;
    bool CarOnly = false;
    bool GotFlag = false;  // fired; not saved, so a reload can fire it again
};

}  // namespace game
