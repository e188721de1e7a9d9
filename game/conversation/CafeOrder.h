#pragma once
// A cafe table: its menu opens as a list when the order starts (the sit event of its chairs), unless a
// served dish still stands on it. The cafe list leaves game time running.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ItemSub;

class CafeOrder : public engine::Component {
    KV_COMPONENT(CafeOrder, engine::Component)
public:
    static void Reflect(engine::Reflector<CafeOrder>& r);

    void OrderStart();
    void ShoppingCanvasShow();

    std::vector<engine::Ref<ItemSub>> itemsub;
    engine::Ref<engine::GameObject> ShopCharacter;
};

}  // namespace game
