#include "game/character/ItemSubRecord.h"

#include "game/character/CharacterStatusRecord.h"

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
    auto refuse = [reason](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (!ItemSub::IsKnownType(static_cast<int>(type)))
        return refuse("unknown item kind " + std::to_string(static_cast<int>(type)));
    if (Amount < 0) return refuse("amount " + std::to_string(Amount) + " below 0");
    if (Name.size() > CharacterStatusRecord::kMaxTextBytes)
        return refuse("a name of " + std::to_string(Name.size()) + " bytes");
    return true;
}

}  // namespace game
