/*
 * Hands a list of items to a body that enters the trigger, then switches its own object off. The
 * entering collider is traced to its body, the inventory there takes the items, and the save
 * record is updated from the result.
 */
#include "game/character/rig/ItemPickup.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SystemManager.h"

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

// A playable body's record of the weapons it owns follows what it picks up.
void ItemPickup::NoteWeapons(const Inventory& inventory) {
    SaveGameManager* save = SaveGameManager::Instance();
    const SystemManager* world = SystemManager::Instance();
    // Without a save or system manager the record is skipped; the items have already been given.
    if (!save || !world) return;
    const int body = world->GetPlayerNum(&inventory.gameObject());
    if (body >= 0 && static_cast<size_t>(body) < SaveGameManager::kWeaponBodies) save->CheckHasWeapon(&inventory, body);
}

void ItemPickup::OnTriggerEnter(engine::Collider& other) {
    // A further enter callback arriving after the pickup has gone to sleep must not give the items
    // again.
    if (!gameObject().activeInHierarchy()) return;
    engine::Rigidbody* rb = other.attachedRigidbody();
    // A collider on a limb leads to the object of its rigidbody, where the inventory is looked
    // for.
    engine::GameObject& body = rb ? rb->gameObject() : other.gameObject();
    Inventory* inventory = body.GetComponent<Inventory>();
    if (!inventory) return;
    for (const auto& entry : m_ItemList) inventory->PickupItem(entry.m_ItemType, entry.m_Amount, m_Equip, false);
    // Follows the pickups because the record is taken from the inventory's contents.
    NoteWeapons(*inventory);
    gameObject().SetActive(false);
}

}  // namespace game::PlayerRig
