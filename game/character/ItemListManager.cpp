#include "game/character/ItemListManager.h"

namespace game {

KV_ENUM(game::ItemListManager::ItemAction, "Use", "Give");
KV_REGISTER_COMPONENT(ItemListManager);

void ItemListManager::Reflect(engine::Reflector<ItemListManager>& r) {
    r.field("itemAction", &ItemListManager::itemAction)
        .field("Shown", &ItemListManager::Shown)
        .method("ShowCharacterItem", &ItemListManager::ShowCharacterItem);
}

void ItemListManager::Awake() {
    instance = engine::Ref<ItemListManager>(this);
}

void ItemListManager::ShowCharacterItem(int action) {
    itemAction = action == static_cast<int>(ItemAction::Give) ? ItemAction::Give : ItemAction::Use;
    Shown = true;
}

}  // namespace game
