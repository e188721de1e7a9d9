// Runner commands of the characters: `hit`, a weapon's hit on any character by its ID, and
// `item ID NAME [AMOUNT]`, a copy of an item prototype put into a character's list, as a shop or a gift would.
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/ScriptCommands.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "game/character/CharacterLookup.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ItemManager.h"
#include "game/character/ItemSub.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/Health.h"
#include "game/core/SystemManager.h"

namespace game {

namespace {

using Args = std::vector<std::string>;
constexpr const char* kHitUsage = "usage: hit ID [AMOUNT] [by ATTACKER] [force X Y Z]";
constexpr float kDefaultHit = 10;

// The body of a character ID: an active one first.
engine::GameObject* BodyOfId(int id) {
    // StatusOfId is asked without activeOnly, so a switched-off body can come back too; HitCmd
    // tests for that itself.
    CharacterStatus* status = StatusOfId(id);
    return status ? &status->gameObject() : nullptr;
}

// Zero health is tested before the ragdoll flag, so a dead body reads "dead" even while its
// ragdoll is on, and "limp" is left for a body not known to be dead. A body without a Health
// component prints 0.0 for both numbers.
std::string HealthLine(const engine::GameObject& body) {
    const auto* health = body.GetComponent<PlayerRig::Health>();
    const auto* ragdoll = body.GetComponent<RagdollGenerater>();
    const char* state = health && health->m_CurrentHealth <= 0 ? "dead" : ragdoll && ragdoll->isRagDoll ? "limp" : "up";
    return fmt::format("{} health {:.1f} shield {:.1f} {}", body.name(), health ? health->m_CurrentHealth : 0.0f,
                       health ? health->m_CurrentShield : 0.0f, state);
}

// The parsed words of one `hit`. hasAttacker records that "by" was given, because attackerId alone
// can't tell: -1 is also a whole number that a user could type.
struct HitRequest {
    int id = 0;
    float amount = kDefaultHit;
    int attackerId = -1;
    bool hasAttacker = false;
    engine::Vec3 force{0, 0, 0};
};

// Fills the request and returns an empty string, or returns the message to show. For example, "12
// 25 by 3 force 0 0 5" gives id 12, amount 25, attackerId 3 and force (0, 0, 5). On an error the
// request may be half filled, so the caller must drop it.
std::string ParseHit(const Args& args, HitRequest& hit) {
    if (args.empty() || !engine::ParseWhole(args[0], hit.id)) return kHitUsage;
    size_t i = 1;
    // The amount has no keyword: a second word that is neither "by" nor "force" must be the
    // amount, and without one kDefaultHit stays.
    if (i < args.size() && args[i] != "by" && args[i] != "force") {
        if (!engine::ParseFinite(args[i], hit.amount))
            return fmt::format("hit: AMOUNT must be a number, got {}", args[i]);
        ++i;
    }
    // The two clauses may come in either order, and a repeated one overwrites the earlier. The
    // index tests need all the values of a clause to be present, so a trailing "by" or a "force"
    // with two numbers ends in the usage text.
    while (i < args.size()) {
        if (args[i] == "by" && i + 1 < args.size()) {
            if (!engine::ParseWhole(args[i + 1], hit.attackerId))
                return fmt::format("hit: ATTACKER must be a character ID, got {}", args[i + 1]);
            hit.hasAttacker = true;
            i += 2;
        } else if (args[i] == "force" && i + 3 < args.size()) {
            for (int k = 0; k < 3; ++k)
                if (!engine::ParseFinite(args[i + 1 + k], hit.force[k]))
                    return fmt::format("hit: the force takes three finite numbers, got {}", args[i + 1 + k]);
            i += 4;
        } else {
            return kHitUsage;
        }
    }
    return {};
}

// Damages the character through its health component as a weapon would: from the attacker's side,
// at chest height.
std::string HitCmd(const Args& args, std::string& out) {
    HitRequest hit;
    if (std::string error = ParseHit(args, hit); !error.empty()) return error;
    if (!engine::Engine::Exists()) return "hit: no engine";
    engine::GameObject* target = BodyOfId(hit.id);
    if (!target) return fmt::format("hit: no character has ID {}", hit.id);
    auto* health = target->GetComponent<PlayerRig::Health>();
    if (!health) return fmt::format("hit: {} has no health", target->name());
    // The target may be a switched-off body, since the lookup falls back to one; the hit is
    // refused here before any damage is done.
    if (!target->activeInHierarchy())
        return fmt::format("hit: {} is switched off (not out in the world now)", target->name());
    engine::GameObject* attacker = nullptr;
    if (hit.hasAttacker) {
        attacker = BodyOfId(hit.attackerId);
        if (!attacker) return fmt::format("hit: no attacker has ID {}", hit.attackerId);
    } else if (const SystemManager* world = SystemManager::Instance()) {
        // Without "by" the player's character is the attacker. With no world manager the attacker
        // stays null and the hit lands on the target's middle line.
        attacker = world->m_Character.get();
    }
    const engine::Vec3 at = target->transform().position();
    engine::Vec3 side(0, 0, 0);
    if (attacker) {
        const engine::Vec3 d = attacker->transform().position() - at;
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        // Moves the hit point 0.3 towards the attacker on the ground plane. An attacker 3 away in
        // x and 4 in z gives flat 5 and a factor of 0.06, so side is (0.18, 0, 0.24). When the two
        // stand on the same spot, or are the same body, side stays zero, which avoids a division
        // by zero.
        if (flat > 1e-3f) side = engine::Vec3(d.x, 0, d.z) * (0.3f / flat);
    }
    health->Damage(hit.amount, at + side + engine::Vec3(0, 1, 0), hit.force, 0, attacker, nullptr);
    out += HealthLine(*target) + "\n";
    return {};
}

// One line with each entry under its index in the list. An entry whose object no longer exists is
// printed as gone and keeps its number, so the other indices still match the list.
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
    // A given amount is checked before anything is looked up, so a bad number leaves the
    // character's list untouched.
    if (hasAmount && (!engine::ParseWhole(args[2], amount) || amount < 0))
        return "item: AMOUNT must be a whole number of 0 or more";
    if (!engine::Engine::Exists()) return "item: no engine";
    CharacterStatus* status = StatusOfId(id);
    if (!status) return fmt::format("item: no character has the ID {}", id);
    const ItemManager* prototypes = ItemManager::Instance();
    ItemSub* prototype = prototypes ? prototypes->FindTemplate(args[1]) : nullptr;
    if (!prototype) return fmt::format("item: no item prototype is named \"{}\"", args[1]);
    // AddItem refuses a full list as well, but returns just false; testing here first lets the
    // message name the reason and the count.
    if (status->items.size() >= CharacterStatus::kMaxItems)
        return fmt::format("item: the list of {} is full ({} items)", id, status->items.size());
    if (!status->AddItem(prototype)) return fmt::format("item: {} could not take \"{}\"", id, args[1]);
    // AddItem appends its copy at the end, so back() is the item just added. The amount is written
    // to that copy and the prototype keeps its own.
    if (hasAmount)
        if (ItemSub* added = status->items.back().get()) added->Amount = amount;
    out += ItemList(*status);
    return {};
}

}  // namespace

KV_REGISTER_COMMAND("hit",
                    "hit ID [AMOUNT] [by ATTACKER] [force X Y Z]: damages the character of that ID as a weapon "
                    "would (10, by the player, no force)",
                    HitCmd);

KV_REGISTER_COMMAND("item", "item ID NAME [AMOUNT]: puts a copy of an item prototype into a character's item list",
                    ItemCmd);


}  // namespace game
