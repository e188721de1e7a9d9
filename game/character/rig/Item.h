#pragma once
// A weapon the character can hold (a child of the body). Its kind decides the hand it takes; a
// firearm names the ammunition type it loads and fires.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace game::PlayerRig {

class Inventory;

class Item : public engine::Component {
    KV_COMPONENT(Item, engine::Component)
public:
    enum class ItemKind { Primary = 0, Secondary = 1, DualWield = 2 };

    static void Reflect(engine::Reflector<Item>& r);

    std::string m_ItemType;
    std::string m_ItemName;
    ItemKind m_Kind = ItemKind::Primary;
    std::string m_ConsumableItemType;  // ammunition; empty for melee weapons
    int m_ClipSize = 0;
    float m_UseRate = 0.2f;  // seconds between uses
    // State.
    double m_LastUseTime = -1e9;
    int m_UseCount = 0;

    const std::string& ItemName() const { return m_ItemName; }
    // Uses the item once when it may be used now: a firearm needs a loaded round (it reloads from
    // the unloaded ones when empty).
    virtual bool TryUse(Inventory& inventory);
    // Ends a use that lasts (a held trigger, a swing); true when one was running.
    virtual bool TryStopUse() { return false; }
    // Fills the magazine from the unloaded rounds; true when rounds moved.
    virtual bool TryReload(Inventory&) { return false; }
};

}  // namespace game::PlayerRig
