#pragma once
// The stored form of an item, described once: the table gives each stored value its type, its stored
// name, the item's member it comes from and its default, in the stored order (the order is the file
// format). The packaging object and the authored one-only flag are not stored.
#include <string>

#include "engine/core/TypeInfo.h"
#include "game/character/ItemSub.h"

namespace game {

struct ItemSubRecord {
    // X(type, stored name, the item's member, default)
#define KV_ITEM_SUB_RECORD(X)                             \
    X(std::string, Name, Name, std::string())             \
    X(int, Amount, Amount, 0)                             \
    X(int, Recovery, Recovery, 0)                         \
    X(ItemSub::Type, type, itemType, ItemSub::Type::None) \
    X(int, value, value, 100)

#define KV_STORED_MEMBER(type, name, member, def) type name = def;
    KV_ITEM_SUB_RECORD(KV_STORED_MEMBER)
#undef KV_STORED_MEMBER

    bool operator==(const ItemSubRecord&) const = default;
    static void Reflect(engine::RecordReflector<ItemSubRecord>& r);

    static ItemSubRecord From(const ItemSub& item);
    // Writes the stored fields into a live item; the rest of the item keeps its values.
    void ApplyTo(ItemSub& item) const;
    // False (with the reason) when a stored value cannot belong to a real item.
    bool IsValid(std::string* reason = nullptr) const;
};

}  // namespace game
