#pragma once
// The stored form of an item: name, amount, recovery, kind and value, in that order. The packaging
// object and the authored one-only flag are not stored.
#include <string>

#include "engine/core/TypeInfo.h"
#include "game/character/ItemSub.h"

namespace game {

struct ItemSubRecord {
    std::string Name;
    int Amount = 0;
    int Recovery = 0;
    ItemSub::Type type = ItemSub::Type::None;
    int value = 100;

    bool operator==(const ItemSubRecord&) const = default;
    static void Reflect(engine::RecordReflector<ItemSubRecord>& r);

    static ItemSubRecord From(const ItemSub& item);
    // Writes the stored fields into a live item; the rest of the item keeps its values.
    void ApplyTo(ItemSub& item) const;
    // False (with the reason) when a stored value cannot belong to a real item.
    bool IsValid(std::string* reason = nullptr) const;
};

}  // namespace game
