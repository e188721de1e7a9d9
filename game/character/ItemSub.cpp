#include "game/character/ItemSub.h"

namespace game {

KV_ENUM(game::ItemSub::Type, "Money", "None", "Recovery", "Treasures", "Eat", "Drink", "Key", "HairAcce",
        "RocketBullet", "PistolBullet", "AssaultRifleBullet", "SniperRifleBullet", "ShotGunBullet", "Medicine",
        "LandMine", "RollingPlate", "Kaban", "DanceMyst", "Charm");

KV_REGISTER_COMPONENT(ItemSub);

void ItemSub::Reflect(engine::Reflector<ItemSub>& r) {
    r.field("Name", &ItemSub::Name)
        .field("Amount", &ItemSub::Amount)
        .field("Recovery", &ItemSub::Recovery)
        .field("itemType", &ItemSub::itemType)
        .field("value", &ItemSub::value)
        .field("CoverObj", &ItemSub::CoverObj)
        .field("OnlyOne", &ItemSub::OnlyOne);
}

}  // namespace game
