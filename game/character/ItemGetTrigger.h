#pragma once
// A pickup volume on an item, a money object or a school bag lying in the world: the body that walks
// into it takes it (only the player's by default). Money is added, a school bag goes on the right
// shoulder, an item joins the toucher's list (free, or paid for at its price when the toucher can).
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class CharacterStatus;

class ItemGetTrigger : public engine::Component {
    KV_COMPONENT(ItemGetTrigger, engine::Component)
public:
    static constexpr int kMoney = 0;
    static constexpr int kSchoolBag = 16;

    static void Reflect(engine::Reflector<ItemGetTrigger>& r);

    void OnTriggerEnter(engine::Collider& other) override;

    bool ON = true;
    // An item type number: 0 money, 16 school bag, anything else an item. Authored as "itemType" because
    // "type" names the component in a scene file.
    int itemType = 1;
    int amount = 0;  // money
    bool TagPlayer = true;
    bool TagCharacter1 = false;
    bool TagEnemy = false;
    bool Got = false;
    bool Pickup = false;  // free even when the item has a price

private:
    void TakeBag(CharacterStatus& toucher);
    void TakeMoney(CharacterStatus& toucher);
    void TakeItem(CharacterStatus& toucher);
    void Taken();
};

}  // namespace game
