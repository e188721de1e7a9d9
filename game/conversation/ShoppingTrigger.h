#pragma once
// A shop counter: a trigger volume that shows the buy button while the player stands in it. The world
// manager opens its goods as a list on the button; the clerk thanks the player for each purchase.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Collider;
}

namespace game {

class ItemSub;

class ShoppingTrigger : public engine::Component {
    KV_COMPONENT(ShoppingTrigger, engine::Component)
public:
    static void Reflect(engine::Reflector<ShoppingTrigger>& r);
    // Opens this counter's goods: time stops and lists scroll.
    void ShoppingCanvasShow();

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    std::vector<engine::Ref<ItemSub>> itemsub;
    engine::Ref<engine::GameObject> ShopCharacter;
};

}  // namespace game
