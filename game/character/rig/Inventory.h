#pragma once
// The character's weapons and ammunition by item type: a weapon type counts 1 when held, an
// ammunition type has loaded and unloaded rounds. Weapons are Item components below the body; a
// weapon picked up with any amount comes once with its magazine empty, ammunition adds its amount
// to the unloaded rounds.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "game/character/rig/Item.h"

namespace game::PlayerRig {

class Inventory : public engine::Component {
    KV_COMPONENT(Inventory, engine::Component)
public:
    struct ItemAmount {
        std::string m_ItemType;
        int m_Amount = 1;
        static void Reflect(engine::RecordReflector<ItemAmount>& r);
    };
    struct ItemCount {
        std::string m_ItemType;
        int m_Loaded = 0;
        int m_Unloaded = 0;
        static void Reflect(engine::RecordReflector<ItemCount>& r);
    };

    static void Reflect(engine::Reflector<Inventory>& r);

    std::vector<ItemAmount> m_DefaultLoadout;
    // State.
    std::vector<ItemCount> m_Counts;
    std::string m_CurrentPrimary;
    std::string m_CurrentSecondary;
    std::string m_CurrentDualWield;
    std::string m_PutAwayPrimary;  // put away while an ability could not hold it

    void PickupItem(const std::string& itemType, int amount, bool equip, bool immediate);
    // -1 for a type never held; a weapon counts 1, ammunition its loaded and unloaded rounds.
    int GetItemCount(const std::string& itemType) const;
    // The loaded or the unloaded rounds of one type (0 for a type never held).
    int GetItemCount(const std::string& itemType, bool loaded) const;
    // The loaded or the unloaded rounds of a firearm's ammunition; 0 for a melee weapon.
    int GetRounds(const std::string& weaponType, bool loaded) const;
    void SetItemCount(const std::string& itemType, int loaded, int unloaded);
    void GetAvailableItems(std::vector<std::string>& out) const;
    Item* GetCurrentItem(Item::ItemKind kind) const;
    Item* GetItem(const std::string& itemType) const;
    void EquipItem(const std::string& itemType);
    void UnequipCurrentItem();
    void SwitchItem(bool primary, bool next);

    void Awake() override;
    void OnDestroy() override;

private:
    ItemCount* Find(const std::string& itemType);
    const ItemCount* Find(const std::string& itemType) const;
    ItemCount& Ensure(const std::string& itemType);
    std::string& CurrentOf(Item::ItemKind kind);
    const std::string& CurrentOf(Item::ItemKind kind) const;
    void ShowItem(const std::string& itemType, bool show);
    void OnAbilityToggleEquippedItem(bool equip);
    void EquipByName(const std::string& itemType) { EquipItem(itemType); }

    std::vector<engine::Ref<Item>> items_;
};

}  // namespace game::PlayerRig
