#pragma once
// The item prototypes of the world scene, by which stored items are rebuilt on load. The items work
// completes it.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/character/ItemSub.h"

namespace game {

class ItemManager : public engine::Component {
    KV_COMPONENT(ItemManager, engine::Component)
public:
    static void Reflect(engine::Reflector<ItemManager>& r);
    static ItemManager* Instance() { return instance.get(); }

    void Awake() override;

    // The last prototype of that name (a later one wins), or null.
    ItemSub* FindTemplate(std::string_view name) const;

    std::vector<engine::Ref<ItemSub>> itemsubs;

private:
    static inline engine::Ref<ItemManager> instance;
};

}  // namespace game
