/*
 * Exposes an item's data and cover actions to reflection, and shows or hides the packaging by
 * switching child objects.
 */
#include "game/character/ItemSub.h"

#include "engine/core/Transform.h"

namespace game {

// The names stand in the order of ItemSub::Type; a new kind must go into both lists at the same
// position, and kTypeCount must grow with them.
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
        .field("OnlyOne", &ItemSub::OnlyOne)
        .method("RemoveCover", &ItemSub::RemoveCover)
        .method("RemoveNoneCover", &ItemSub::RemoveNoneCover)
        .method("ResetCover", &ItemSub::ResetCover);
}

namespace {

void Show(engine::GameObject& go, bool on) {
    if (go.activeSelf() != on) go.SetActive(on);
}

}  // namespace

void ItemSub::RemoveCover() {
    if (engine::GameObject* cover = CoverObj.get()) Show(*cover, false);
}

void ItemSub::RemoveNoneCover() {
    const engine::GameObject* cover = CoverObj.get();
    // Without this return no child would equal the null cover, and the whole model would be
    // hidden.
    if (!cover) return;
    // Compares direct children only, so a cover nested deeper is hidden along with its branch.
    for (engine::Transform* child : transform().children())
        if (&child->gameObject() != cover) Show(child->gameObject(), false);
}

void ItemSub::ResetCover() {
    if (!CoverObj) return;
    for (engine::Transform* child : transform().children()) Show(child->gameObject(), true);
}

}  // namespace game
