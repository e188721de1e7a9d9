#pragma once
// A trigger volume of the convenience store: `num` 1 covers the store's surroundings, 2 its interior;
// the matching flag of the world manager is on while the player's body is inside.
#include "engine/core/Component.h"

namespace game {

class EnterAreaConvenienceHitColliders : public engine::Component {
    KV_COMPONENT(EnterAreaConvenienceHitColliders, engine::Component)
public:
    static void Reflect(engine::Reflector<EnterAreaConvenienceHitColliders>& r);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    int num = 1;

private:
    void Set(const engine::Collider& other, bool on) const;
};

}  // namespace game
