#include "game/conversation/CafeOrder.h"

#include "engine/physics/Collider.h"
#include "game/character/ItemSub.h"
#include "game/conversation/ShoppingSentakuManager.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(CafeOrder);

namespace {

// A dish still on the table: an eat trigger below it whose collider is on (found by its type name,
// so a table works before the eating work has its trigger).
bool DishOnTable(const engine::Transform& at) {
    for (engine::Transform* child : at.children()) {
        if (!child) continue;
        const engine::GameObject& go = child->gameObject();
        const engine::Collider* collider = go.GetComponent<engine::Collider>();
        if (go.GetComponent("EatTrigger") && collider && collider->enabled()) return true;
        if (DishOnTable(*child)) return true;
    }
    return false;
}

}  // namespace

void CafeOrder::Reflect(engine::Reflector<CafeOrder>& r) {
    r.field("itemsub", &CafeOrder::itemsub)
        .field("ShopCharacter", &CafeOrder::ShopCharacter)
        .method("OrderStart", &CafeOrder::OrderStart)
        .method("ShoppingCanvasShow", &CafeOrder::ShoppingCanvasShow);
}

void CafeOrder::OrderStart() {
    if (DishOnTable(transform())) return;
    ShoppingCanvasShow();
}

void CafeOrder::ShoppingCanvasShow() {
    if (ShoppingSentakuManager* shop = ShoppingSentakuManager::Instance()) shop->UpdateSentakusiCanvas(itemsub);
    if (SystemManager* world = SystemManager::Instance()) world->m_ShopCharacter = ShopCharacter;
}

}  // namespace game
