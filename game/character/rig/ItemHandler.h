#pragma once
// Uses the character's current items (fire, swing) on request of the input or the AI.
#include "engine/core/Component.h"
#include "game/character/rig/Item.h"

namespace game::PlayerRig {

class Inventory;

class ItemHandler : public engine::Component {
    KV_COMPONENT(ItemHandler, engine::Component)
public:
    static void Reflect(engine::Reflector<ItemHandler>& r);

    bool m_CanUseItems = true;

    // Uses the current item of that kind if it may be used now; true when it was used.
    bool TryUseItem(Item::ItemKind kind);

    void Awake() override;
    void OnDestroy() override;

private:
    bool TryUsePrimary() { return TryUseItem(Item::ItemKind::Primary); }
    void OnDeath() { m_CanUseItems = false; }
    void OnRespawn() { m_CanUseItems = true; }

    engine::Ref<Inventory> inventory_;
};

}  // namespace game::PlayerRig
