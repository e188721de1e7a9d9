/*
 * Keeps the world manager told which counter the player stands at. Entering the volume shows the
 * buy button and stores this counter in m_ShoppingTrigger; leaving hides the button and clears the
 * pointer. ShoppingCanvasShow then hands the counter's itemsub list to the shop panel. Both
 * managers are looked up on each call and may be absent.
 */
#include "game/conversation/ShoppingTrigger.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/character/ItemSub.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/ShoppingSentakuManager.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(ShoppingTrigger);

namespace {

// Trigger volumes carried by the player do not count; only a solid collider tagged Player switches
// the button.
bool IsPlayerBody(const engine::Collider& other) {
    return !other.isTrigger && other.gameObject().tag() == "Player";
}

}  // namespace

void ShoppingTrigger::Reflect(engine::Reflector<ShoppingTrigger>& r) {
    r.field("itemsub", &ShoppingTrigger::itemsub)
        .field("ShopCharacter", &ShoppingTrigger::ShopCharacter)
        .method("ShoppingCanvasShow", &ShoppingTrigger::ShoppingCanvasShow);
}

void ShoppingTrigger::Awake() {
    // A counter placed on a speaking character serves through that character.
    if (GetComponent<ChatEvent>()) ShopCharacter = &gameObject();
}

void ShoppingTrigger::OnTriggerEnter(engine::Collider& other) {
    SystemManager* world = SystemManager::Instance();
    if (!world || !IsPlayerBody(other)) return;
    world->Touch_ChangeButtonVisible_Buy(true);
    world->m_ShoppingTrigger = this;
}

void ShoppingTrigger::OnTriggerExit(engine::Collider& other) {
    SystemManager* world = SystemManager::Instance();
    if (!world || !IsPlayerBody(other)) return;
    world->Touch_ChangeButtonVisible_Buy(false);
    world->m_ShoppingTrigger = nullptr;
}

void ShoppingTrigger::ShoppingCanvasShow() {
    // Within this class the time scale is set only here; leaving the volume does not put it back.
    engine::Time::setTimeScale(0);
    if (SystemManager* world = SystemManager::Instance()) world->SetDragThreshold_ScrollView();
    if (ShoppingSentakuManager* shop = ShoppingSentakuManager::Instance()) shop->UpdateSentakusiCanvas(itemsub);
}

}  // namespace game
