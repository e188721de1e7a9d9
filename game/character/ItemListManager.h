#pragma once
// The inventory menu. The items work completes it; the world manager opens it on the item button.
#include "engine/core/Component.h"

namespace game {

class ItemListManager : public engine::Component {
    KV_COMPONENT(ItemListManager, engine::Component)
public:
    static void Reflect(engine::Reflector<ItemListManager>& r);
    static ItemListManager* Instance() { return instance.get(); }

    void Awake() override;

    enum class ItemAction { Use, Give };

    void ShowCharacterItem(int action);

    ItemAction itemAction = ItemAction::Use;
    bool Shown = false;

private:
    static inline engine::Ref<ItemListManager> instance;
};

}  // namespace game
