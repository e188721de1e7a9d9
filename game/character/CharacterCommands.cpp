// Runner commands of the character records: `item ID NAME [AMOUNT]` puts a copy of an item prototype
// into a character's list, as a shop or a gift would.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/ScriptCommands.h"
#include "engine/core/TypeInfo.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ItemManager.h"
#include "game/character/ItemSub.h"

namespace game {

namespace {

using Args = std::vector<std::string>;

CharacterStatus* StatusWithID(int id) {
    std::vector<CharacterStatus*> all;
    engine::Engine::Get().FindObjectsOfType(all);
    for (CharacterStatus* status : all)
        if (status->ID == id) return status;
    return nullptr;
}

std::string ItemList(const CharacterStatus& status) {
    std::string out = fmt::format("items of {} ({}):", status.ID, status.gameObject().name());
    if (status.items.empty()) out += " none";
    for (size_t i = 0; i < status.items.size(); ++i) {
        const ItemSub* item = status.items[i].get();
        if (!item) {
            out += fmt::format(" [{}] (gone)", i);
            continue;
        }
        out += fmt::format(" [{}] {} {} value {} amount {} recovery {}", i, item->Name,
                           engine::TypeOf<ItemSub::Type>().enumName(static_cast<int64_t>(item->itemType)), item->value,
                           item->Amount, item->Recovery);
    }
    return out + "\n";
}

std::string ItemCmd(const Args& args, std::string& out) {
    constexpr const char* kUsage = "usage: item ID NAME [AMOUNT] (a character's ID, an item prototype's name, a count)";
    int id = 0, amount = 0;
    if (args.size() < 2 || args.size() > 3 || !engine::ParseWhole(args[0], id)) return kUsage;
    const bool hasAmount = args.size() == 3;
    if (hasAmount && (!engine::ParseWhole(args[2], amount) || amount < 0))
        return "item: AMOUNT must be a whole number of 0 or more";
    if (!engine::Engine::Exists()) return "item: no engine";
    CharacterStatus* status = StatusWithID(id);
    if (!status) return fmt::format("item: no character has the ID {}", id);
    const ItemManager* prototypes = ItemManager::Instance();
    ItemSub* prototype = prototypes ? prototypes->FindTemplate(args[1]) : nullptr;
    if (!prototype) return fmt::format("item: no item prototype is named \"{}\"", args[1]);
    if (status->items.size() >= CharacterStatus::kMaxItems)
        return fmt::format("item: the list of {} is full ({} items)", id, status->items.size());
    if (!status->AddItem(prototype)) return fmt::format("item: {} could not take \"{}\"", id, args[1]);
    if (hasAmount)
        if (ItemSub* added = status->items.back().get()) added->Amount = amount;
    out += ItemList(*status);
    return {};
}

}  // namespace

KV_REGISTER_COMMAND("item", "item ID NAME [AMOUNT]: puts a copy of an item prototype into a character's item list",
                    ItemCmd);

}  // namespace game
