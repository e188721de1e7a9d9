/*
 * Turns button states or direct calls into uses, stops and reloads of the item currently in hand.
 * The inventory is asked for that item on every call, so a switch takes effect at once, and the
 * item itself decides whether it can act. Death and respawn events close and reopen a single flag
 * that gates use and reload.
 */
#include "game/character/rig/ItemHandler.h"

#include "engine/core/GameObject.h"
#include "engine/input/PlayerInput.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/Inventory.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(ItemHandler);

void ItemHandler::Reflect(engine::Reflector<ItemHandler>& r) {
    r.field("m_CanUseItems", &ItemHandler::m_CanUseItems)
        .field("m_UseInputName", &ItemHandler::m_UseInputName)
        .field("m_ReloadInputName", &ItemHandler::m_ReloadInputName)
        .field("m_SwitchInputName", &ItemHandler::m_SwitchInputName)
        .method("TryUsePrimary", &ItemHandler::TryUsePrimary);
}

void ItemHandler::Awake() {
    // Both components are looked up once here; either may be absent, and the methods below test
    // for that.
    inventory_ = engine::Ref<Inventory>(gameObject().GetComponent<Inventory>());
    input_ = engine::Ref<engine::PlayerInput>(gameObject().GetComponent<engine::PlayerInput>());
    EventHandler::RegisterEvent(&gameObject(), "OnDeath", this, &ItemHandler::OnDeath);
    EventHandler::RegisterEvent(&gameObject(), "OnRespawn", this, &ItemHandler::OnRespawn);
}

void ItemHandler::OnDestroy() {
    EventHandler::UnregisterEvent(&gameObject(), "OnDeath", this, &ItemHandler::OnDeath);
    EventHandler::UnregisterEvent(&gameObject(), "OnRespawn", this, &ItemHandler::OnRespawn);
}

// Only a body with an input component hears the buttons (and only the played one's answers).
void ItemHandler::Update() {
    const engine::PlayerInput* input = input_.get();
    if (!input) return;
    Inventory* inventory = inventory_.get();
    // Switching comes first, so a reload or use in the same frame goes to the newly drawn item.
    if (inventory && input->GetButtonDown(m_SwitchInputName)) inventory->SwitchItem(true, true);
    if (input->GetButtonDown(m_ReloadInputName)) TryReload(Item::ItemKind::Primary);
    // Asked again in every frame the button is held; the pace of repeated uses comes from the
    // item's own rate limit.
    if (input->GetButton(m_UseInputName)) TryUseItem(Item::ItemKind::Primary);
    if (input->GetButtonUp(m_UseInputName)) TryStopUse(Item::ItemKind::Primary);
}

bool ItemHandler::TryUseItem(Item::ItemKind kind) {
    Inventory* inventory = inventory_.get();
    if (!m_CanUseItems || !inventory) return false;
    Item* item = inventory->GetCurrentItem(kind);
    if (!item || !item->TryUse(*inventory)) return false;
    // Sent only after the item accepted the use, so listeners do not react to a refused attempt.
    EventHandler::ExecuteEvent(&gameObject(), "OnItemUse", item->m_ItemType);
    return true;
}

bool ItemHandler::TryStopUse(Item::ItemKind kind) {
    const Inventory* inventory = inventory_.get();
    Item* item = inventory ? inventory->GetCurrentItem(kind) : nullptr;
    // Unlike use and reload, this does not look at m_CanUseItems, so a lasting use can still be
    // ended after death has cleared the flag.
    return item && item->TryStopUse();
}

bool ItemHandler::TryReload(Item::ItemKind kind) {
    Inventory* inventory = inventory_.get();
    if (!m_CanUseItems || !inventory) return false;
    Item* item = inventory->GetCurrentItem(kind);
    return item && item->TryReload(*inventory);
}

}  // namespace game::PlayerRig
