#pragma once
// An item: food, drink, medicine, a placeable object, a charm, ammunition... Held items are inactive
// clones in a character's item list; the name is also the text key of the item's display name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ItemSub : public engine::Component {
    KV_COMPONENT(ItemSub, engine::Component)
public:
    enum class Type {
        Money = 0,
        None,
        Recovery,
        Treasures,
        Eat,
        Drink,
        Key,
        HairAcce,
        RocketBullet,
        PistolBullet,
        AssaultRifleBullet,
        SniperRifleBullet,
        ShotGunBullet,
        Medicine,
        LandMine,
        RollingPlate,
        Kaban,
        DanceMyst,
        Charm,
    };
    static constexpr int kTypeCount = 19;
    static bool IsKnownType(int value) { return value >= 0 && value < kTypeCount; }

    static void Reflect(engine::Reflector<ItemSub>& r);

    // The packaging: RemoveCover hides it, RemoveNoneCover hides every other direct child, ResetCover
    // shows every direct child again. Nothing without a cover.
    void RemoveCover();
    void RemoveNoneCover();
    void ResetCover();

    std::string Name;
    int Amount = 0;
    int Recovery = 0;
    // The kind; authored as "itemType" because "type" names the component in a scene file.
    Type itemType = Type::None;
    int value = 100;
    engine::Ref<engine::GameObject> CoverObj;  // the packaging child of the item's model
    bool OnlyOne = false;
};

}  // namespace game
