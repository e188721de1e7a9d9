#pragma once
// The dumbbell rack: the player standing at it may do curls (its action becomes Danberu).
#include "engine/core/Component.h"

namespace game {

class DanbelTrigger : public engine::Component {
    KV_COMPONENT(DanbelTrigger, engine::Component)
public:
    static void Reflect(engine::Reflector<DanbelTrigger>& r) { (void)r; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
