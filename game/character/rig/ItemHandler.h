#pragma once
// Uses the character's current items (fire, swing, reload) on request of the input or the AI. On the
// played body the touch rig's buttons drive it: "Fire" uses the primary item while held and ends the
// use when let go, "Reload" fills the magazine, "Weapon" switches to the next weapon held.
#include <string>

#include "engine/core/Component.h"
#include "game/character/rig/Item.h"

namespace engine {
class PlayerInput;
}

namespace game::PlayerRig {

class Inventory;

class ItemHandler : public engine::Component {
    KV_COMPONENT(ItemHandler, engine::Component)
public:
    static void Reflect(engine::Reflector<ItemHandler>& r);

    bool m_CanUseItems = true;
    std::string m_UseInputName = "Fire";
    std::string m_ReloadInputName = "Reload";
    std::string m_SwitchInputName = "Weapon";

    // Uses the current item of that kind if it may be used now; true when it was used.
    bool TryUseItem(Item::ItemKind kind);
    // Ends the current item's lasting use; true when one was running.
    bool TryStopUse(Item::ItemKind kind);
    // Reloads the current item of that kind; true when rounds moved.
    bool TryReload(Item::ItemKind kind);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool TryUsePrimary() { return TryUseItem(Item::ItemKind::Primary); }
    void OnDeath() { m_CanUseItems = false; }
    void OnRespawn() { m_CanUseItems = true; }

    engine::Ref<Inventory> inventory_;
    engine::Ref<engine::PlayerInput> input_;
};

}  // namespace game::PlayerRig
