#pragma once
// A trigger volume at a shop entrance: Enter is set while the player's body is inside; the shop
// member's speech clears it after it has ended the visit.
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class ShopEnterTrigger : public engine::Component {
    KV_COMPONENT(ShopEnterTrigger, engine::Component)
public:
    static void Reflect(engine::Reflector<ShopEnterTrigger>& r);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    bool Enter = false;
};

}  // namespace game
