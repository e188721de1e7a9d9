#include "game/character/ItemSubRecord.h"

namespace game {

void ItemSubRecord::Reflect(engine::RecordReflector<ItemSubRecord>& r) {
    r.field("Name", &ItemSubRecord::Name)
        .field("Amount", &ItemSubRecord::Amount)
        .field("Recovery", &ItemSubRecord::Recovery)
        .field("type", &ItemSubRecord::type)
        .field("value", &ItemSubRecord::value);
}

ItemSubRecord ItemSubRecord::From(const ItemSub& item) {
    return ItemSubRecord{item.Name, item.Amount, item.Recovery, item.itemType, item.value};
}

void ItemSubRecord::ApplyTo(ItemSub& item) const {
    item.Name = Name;
    item.Amount = Amount;
    item.Recovery = Recovery;
    item.itemType = type;
    item.value = value;
}

bool ItemSubRecord::IsValid(std::string* reason) const {
    if (ItemSub::IsKnownType(static_cast<int>(type))) return true;
    if (reason) *reason = "unknown item kind " + std::to_string(static_cast<int>(type));
    return false;
}

}  // namespace game
