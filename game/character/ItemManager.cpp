/*
 * Makes itself the shared instance on waking and looks up item prototypes by exact name, skipping
 * empty references and scanning to the end so later entries override.
 */
#include "game/character/ItemManager.h"

namespace game {

KV_REGISTER_COMPONENT(ItemManager);

void ItemManager::Reflect(engine::Reflector<ItemManager>& r) {
    r.field("itemsubs", &ItemManager::itemsubs);
}

void ItemManager::Awake() {
    instance = engine::Ref<ItemManager>(this);
}

ItemSub* ItemManager::FindTemplate(std::string_view name) const {
    ItemSub* found = nullptr;
    for (const engine::Ref<ItemSub>& item : itemsubs)
        if (ItemSub* t = item.get(); t && t->Name == name) found = t;
    return found;
}

}  // namespace game
