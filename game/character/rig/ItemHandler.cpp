#include "game/character/rig/ItemHandler.h"

#include "engine/core/GameObject.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/Inventory.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(ItemHandler);

void ItemHandler::Reflect(engine::Reflector<ItemHandler>& r) {
    r.field("m_CanUseItems", &ItemHandler::m_CanUseItems).method("TryUsePrimary", &ItemHandler::TryUsePrimary);
}

void ItemHandler::Awake() {
    inventory_ = engine::Ref<Inventory>(gameObject().GetComponent<Inventory>());
    EventHandler::RegisterEvent(&gameObject(), "OnDeath", this, &ItemHandler::OnDeath);
    EventHandler::RegisterEvent(&gameObject(), "OnRespawn", this, &ItemHandler::OnRespawn);
}

void ItemHandler::OnDestroy() {
    EventHandler::UnregisterEvent(&gameObject(), "OnDeath", this, &ItemHandler::OnDeath);
    EventHandler::UnregisterEvent(&gameObject(), "OnRespawn", this, &ItemHandler::OnRespawn);
}

bool ItemHandler::TryUseItem(Item::ItemKind kind) {
    Inventory* inventory = inventory_.get();
    if (!m_CanUseItems || !inventory) return false;
    Item* item = inventory->GetCurrentItem(kind);
    if (!item || !item->TryUse(*inventory)) return false;
    EventHandler::ExecuteEvent(&gameObject(), "OnItemUse", item->m_ItemType);
    return true;
}

}  // namespace game::PlayerRig
