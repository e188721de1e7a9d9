#include "game/character/rig/ItemPickup.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(ItemPickup);

void ItemPickup::Reflect(engine::Reflector<ItemPickup>& r) {
    r.field("m_ItemList", &ItemPickup::m_ItemList)
        .field("m_Equip", &ItemPickup::m_Equip)
        .method("SetAmount", &ItemPickup::SetAmount);
}

void ItemPickup::SetAmount(int amount) {
    for (auto& entry : m_ItemList) entry.m_Amount = amount;
}

void ItemPickup::OnTriggerEnter(engine::Collider& other) {
    if (!gameObject().activeInHierarchy()) return;
    engine::Rigidbody* rb = other.attachedRigidbody();
    engine::GameObject& body = rb ? rb->gameObject() : other.gameObject();
    Inventory* inventory = body.GetComponent<Inventory>();
    if (!inventory) return;
    for (const auto& entry : m_ItemList) inventory->PickupItem(entry.m_ItemType, entry.m_Amount, m_Equip, false);
    gameObject().SetActive(false);
}

}  // namespace game::PlayerRig
