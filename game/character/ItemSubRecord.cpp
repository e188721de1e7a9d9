/*
 * Converts items to and from their stored form by expanding one field table for registration,
 * reading and writing back, so a field added to the table takes part in all three.
 */
#include "game/character/ItemSubRecord.h"

#include "game/character/CharacterStatusRecord.h"

namespace game {

void ItemSubRecord::Reflect(engine::RecordReflector<ItemSubRecord>& r) {
#define KV_STORED_FIELD(type, name, member, def) r.field(#name, &ItemSubRecord::name);
    KV_ITEM_SUB_RECORD(KV_STORED_FIELD)
#undef KV_STORED_FIELD
}

ItemSubRecord ItemSubRecord::From(const ItemSub& item) {
    ItemSubRecord r;
// Left is the stored name, right the item's member; they differ for type, which is filled from
// itemType.
#define KV_STORED_FROM(type, name, member, def) r.name = item.member;
    KV_ITEM_SUB_RECORD(KV_STORED_FROM)
#undef KV_STORED_FROM
    return r;
}

void ItemSubRecord::ApplyTo(ItemSub& item) const {
#define KV_STORED_TO(type, name, member, def) item.member = name;
    KV_ITEM_SUB_RECORD(KV_STORED_TO)
#undef KV_STORED_TO
}

bool ItemSubRecord::IsValid(std::string* reason) const {
    auto refuse = [reason](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    // Compared as a number because a loaded enum can hold any value: 18 is the last known kind, 19
    // is refused. The first failing test supplies the reason.
    if (!ItemSub::IsKnownType(static_cast<int>(type)))
        return refuse("unknown item kind " + std::to_string(static_cast<int>(type)));
    if (Amount < 0) return refuse("amount " + std::to_string(Amount) + " below 0");
    if (Name.size() > CharacterStatusRecord::kMaxTextBytes)
        return refuse("a name of " + std::to_string(Name.size()) + " bytes");
    return true;
}

}  // namespace game
