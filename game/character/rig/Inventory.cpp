/*
 * Keeps per-type counts of weapons and ammunition and the type in hand for each item kind. A type
 * counts as a weapon when an Item component below the body carries its name, and as ammunition
 * otherwise, so the item list has to be gathered before anything is picked up. Pickups write the
 * counts, equipping checks them, and both announce the result as events on the character's object.
 * Abilities that need empty hands put the primary item away through an event and get it back the
 * same way.
 */
#include "game/character/rig/Inventory.h"

#include "engine/core/GameObject.h"
#include "game/character/rig/EventHandler.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(Inventory);

void Inventory::ItemAmount::Reflect(engine::RecordReflector<ItemAmount>& r) {
    r.field("m_ItemType", &ItemAmount::m_ItemType).field("m_Amount", &ItemAmount::m_Amount);
}

void Inventory::ItemCount::Reflect(engine::RecordReflector<ItemCount>& r) {
    r.field("m_ItemType", &ItemCount::m_ItemType)
        .field("m_Loaded", &ItemCount::m_Loaded)
        .field("m_Unloaded", &ItemCount::m_Unloaded);
}

void Inventory::Reflect(engine::Reflector<Inventory>& r) {
    r.field("m_DefaultLoadout", &Inventory::m_DefaultLoadout)
        .field("m_Counts", &Inventory::m_Counts)
        .field("m_CurrentPrimary", &Inventory::m_CurrentPrimary)
        .field("m_CurrentSecondary", &Inventory::m_CurrentSecondary)
        .field("m_CurrentDualWield", &Inventory::m_CurrentDualWield)
        .method("UnequipCurrentItem", &Inventory::UnequipCurrentItem)
        .method("EquipItem", &Inventory::EquipByName);
}

void Inventory::Awake() {
    std::vector<Item*> found;
    gameObject().GetComponentsInChildren<Item>(found, true);
    // The list has to be filled before the loadout is handed out: GetItem searches it, and with an
    // empty list the weapons would be booked as ammunition.
    for (Item* i : found) items_.emplace_back(i);
    // The first weapon of the loadout is in hand from the start (the fists, on most bodies).
    for (const auto& entry : m_DefaultLoadout)
        PickupItem(entry.m_ItemType, entry.m_Amount, m_CurrentPrimary.empty(), true);
    EventHandler::RegisterEvent(&gameObject(), "OnAbilityToggleEquippedItem", this,
                                &Inventory::OnAbilityToggleEquippedItem);
}

void Inventory::OnDestroy() {
    EventHandler::UnregisterEvent(&gameObject(), "OnAbilityToggleEquippedItem", this,
                                  &Inventory::OnAbilityToggleEquippedItem);
}

Inventory::ItemCount* Inventory::Find(const std::string& itemType) {
    for (auto& c : m_Counts)
        if (c.m_ItemType == itemType) return &c;
    return nullptr;
}

const Inventory::ItemCount* Inventory::Find(const std::string& itemType) const {
    for (const auto& c : m_Counts)
        if (c.m_ItemType == itemType) return &c;
    return nullptr;
}

Inventory::ItemCount& Inventory::Ensure(const std::string& itemType) {
    if (ItemCount* c = Find(itemType)) return *c;
    // Growing the vector can move its elements, so a reference from an earlier Find or Ensure must
    // not be used after this call.
    m_Counts.push_back(ItemCount{itemType, 0, 0});
    return m_Counts.back();
}

std::string& Inventory::CurrentOf(Item::ItemKind kind) {
    if (kind == Item::ItemKind::Secondary) return m_CurrentSecondary;
    if (kind == Item::ItemKind::DualWield) return m_CurrentDualWield;
    return m_CurrentPrimary;
}

const std::string& Inventory::CurrentOf(Item::ItemKind kind) const {
    return const_cast<Inventory*>(this)->CurrentOf(kind);
}

void Inventory::PickupItem(const std::string& itemType, int amount, bool equip, bool immediate) {
    // A null item marks the type as ammunition for the rest of the method.
    Item* item = GetItem(itemType);
    // A weapon comes with any amount of 0 or more (its magazine empty); ammunition needs rounds.
    if (itemType.empty() || amount < 0 || (!item && amount == 0)) return;
    ItemCount& count = Ensure(itemType);
    if (item) {
        // Written before the Ensure below, which may move the records and leave count dangling.
        // Setting 1 instead of adding means a second pickup of the same weapon changes nothing
        // here.
        count.m_Loaded = 1;  // a weapon is held once, whatever the amount
        // Gives the ammunition a record with zero rounds, so its total reads 0 rather than -1 once
        // the weapon is owned.
        if (!item->m_ConsumableItemType.empty()) Ensure(item->m_ConsumableItemType);
    } else {
        count.m_Unloaded += amount;
    }
    EventHandler::ExecuteEvent(&gameObject(), "OnInventoryPickupItem", itemType, amount, immediate);
    // Comes after the count is written, since EquipItem refuses a type whose loaded count is below
    // 1.
    if (item && equip) EquipItem(itemType);
}

int Inventory::GetItemCount(const std::string& itemType) const {
    const ItemCount* c = Find(itemType);
    // Ammunition with 6 loaded and 24 unloaded rounds gives 30; a held weapon gives 1, as its
    // unloaded field is left out.
    return c ? c->m_Loaded + (GetItem(itemType) ? 0 : c->m_Unloaded) : -1;
}

int Inventory::GetRounds(const std::string& weaponType, bool loaded) const {
    const Item* item = GetItem(weaponType);
    if (!item || item->m_ConsumableItemType.empty()) return 0;
    return GetItemCount(item->m_ConsumableItemType, loaded);
}

int Inventory::GetItemCount(const std::string& itemType, bool loaded) const {
    const ItemCount* c = Find(itemType);
    if (!c) return 0;
    return loaded ? c->m_Loaded : c->m_Unloaded;
}

void Inventory::SetItemCount(const std::string& itemType, int loaded, int unloaded) {
    if (itemType.empty()) return;
    ItemCount& c = Ensure(itemType);
    // Negative counts are stored as 0, so callers may subtract without checking first. The event
    // goes out even when the numbers stay the same.
    c.m_Loaded = loaded < 0 ? 0 : loaded;
    c.m_Unloaded = unloaded < 0 ? 0 : unloaded;
    EventHandler::ExecuteEvent(&gameObject(), "OnInventoryConsumableItemCountChange", itemType, false, false);
}

void Inventory::GetAvailableItems(std::vector<std::string>& out) const {
    out.clear();
    for (const auto& c : m_Counts) {
        Item* item = GetItem(c.m_ItemType);
        // Ammunition drops out because it has no Item, and dual-wield items are left out by kind.
        // The result follows the order in which the types got their records.
        if (item && item->m_Kind != Item::ItemKind::DualWield && c.m_Loaded >= 1) out.push_back(c.m_ItemType);
    }
}

Item* Inventory::GetCurrentItem(Item::ItemKind kind) const {
    const std::string& type = CurrentOf(kind);
    return type.empty() ? nullptr : GetItem(type);
}

Item* Inventory::GetItem(const std::string& itemType) const {
    for (const auto& ref : items_)
        if (Item* i = ref.get(); i && i->m_ItemType == itemType) return i;
    return nullptr;
}

void Inventory::ShowItem(const std::string& itemType, bool show) {
    Item* i = GetItem(itemType);
    // An item that sits on the character's own object is left alone, since switching that object
    // off would put the whole character to sleep.
    if (i && &i->gameObject() != &gameObject()) i->gameObject().SetActive(show);
}

void Inventory::EquipItem(const std::string& itemType) {
    Item* item = GetItem(itemType);
    if (!item || GetItemCount(itemType, true) < 1) return;
    std::string& current = CurrentOf(item->m_Kind);
    // Equipping what is already in hand does nothing and sends no second event.
    if (current == itemType) return;
    // Only the item of the same kind is hidden, so a primary and a secondary item can be out
    // together.
    if (!current.empty()) ShowItem(current, false);
    current = itemType;
    ShowItem(itemType, true);
    EventHandler::ExecuteEvent(&gameObject(), "OnInventoryEquip", itemType);
}

void Inventory::UnequipCurrentItem() {
    if (m_CurrentPrimary.empty()) return;
    ShowItem(m_CurrentPrimary, false);
    // The name is copied before the field is cleared, because the event still has to carry it.
    std::string old = m_CurrentPrimary;
    m_CurrentPrimary.clear();
    EventHandler::ExecuteEvent(&gameObject(), "OnInventoryUnequip", old);
}

void Inventory::SwitchItem(bool primary, bool next) {
    const Item::ItemKind kind = primary ? Item::ItemKind::Primary : Item::ItemKind::Secondary;
    std::vector<std::string> held;
    for (const auto& c : m_Counts) {
        Item* item = GetItem(c.m_ItemType);
        if (item && item->m_Kind == kind && c.m_Loaded >= 1) held.push_back(c.m_ItemType);
    }
    if (held.empty()) return;
    const std::string& current = CurrentOf(kind);
    int at = -1;
    for (size_t i = 0; i < held.size(); ++i)
        if (held[i] == current) at = static_cast<int>(i);
    int n = static_cast<int>(held.size());
    // Steps around the held list in both directions. With three items, going back from index 0
    // gives (-1 % 3 + 3) % 3 = 2, and going on from index 2 gives 0; adding n is needed because
    // the C++ remainder of -1 is negative. When nothing held is current, the first item is taken.
    int pick = at < 0 ? 0 : ((at + (next ? 1 : -1)) % n + n) % n;
    EquipItem(held[pick]);
}

void Inventory::OnAbilityToggleEquippedItem(bool equip) {
    if (!equip) {
        // Remembered before the unequip clears m_CurrentPrimary, so that the later call with true
        // can bring the same item back.
        m_PutAwayPrimary = m_CurrentPrimary;
        UnequipCurrentItem();
        EventHandler::ExecuteEvent(&gameObject(), "OnAnimatorItemUnequipped");
        return;
    }
    if (!m_PutAwayPrimary.empty()) EquipItem(m_PutAwayPrimary);
    m_PutAwayPrimary.clear();
}

}  // namespace game::PlayerRig
