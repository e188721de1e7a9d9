#pragma once
// A volume that gives its items to the first character with an inventory that enters it, then
// goes to sleep; a playable body's owned weapons are noted at once.
#include <vector>

#include "engine/core/Component.h"
#include "game/character/rig/Inventory.h"

namespace game::PlayerRig {

class ItemPickup : public engine::Component {
    KV_COMPONENT(ItemPickup, engine::Component)
public:
    static void Reflect(engine::Reflector<ItemPickup>& r);

    std::vector<Inventory::ItemAmount> m_ItemList;
    bool m_Equip = false;

    // The amount every listed item gives.
    void SetAmount(int amount);
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void NoteWeapons(const Inventory& inventory);
};

}  // namespace game::PlayerRig
