/*
 * Decides whether an item can be used now and books the cost. A use has to pass the rate limit
 * and, when the item names an ammunition type, take one round from the inventory, refilling an
 * empty magazine on the way.
 */
#include "game/character/rig/Item.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/character/rig/Inventory.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(Item);
KV_ENUM(game::PlayerRig::Item::ItemKind, "Primary", "Secondary", "DualWield");

void Item::Reflect(engine::Reflector<Item>& r) {
    r.field("m_ItemType", &Item::m_ItemType)
        .field("m_ItemName", &Item::m_ItemName)
        .field("m_Kind", &Item::m_Kind)
        .field("m_ConsumableItemType", &Item::m_ConsumableItemType)
        .field("m_ClipSize", &Item::m_ClipSize)
        .field("m_UseRate", &Item::m_UseRate)
        .field("m_UseCount", &Item::m_UseCount);
}

bool Item::TryUse(Inventory& inventory) {
    double now = engine::Time::time();
    if (now - m_LastUseTime < m_UseRate) return false;
    if (!m_ConsumableItemType.empty()) {
        int loaded = inventory.GetItemCount(m_ConsumableItemType, true);
        int unloaded = inventory.GetItemCount(m_ConsumableItemType, false);
        if (loaded <= 0 && unloaded > 0) {
            // With a clip of 6 and 10 unloaded rounds, 6 move over and 4 remain; the shot then
            // stores 5 loaded and 4 unloaded. A clip size of 0 or less loads everything.
            int take = m_ClipSize > 0 ? std::min(m_ClipSize, unloaded) : unloaded;
            loaded = take;
            unloaded -= take;
        }
        if (loaded <= 0) return false;
        inventory.SetItemCount(m_ConsumableItemType, loaded - 1, unloaded);
    }
    // Reached only by a successful use, so an attempt without rounds does not restart the wait.
    m_LastUseTime = now;
    ++m_UseCount;
    return true;
}

}  // namespace game::PlayerRig
