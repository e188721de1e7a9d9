// Runner commands of the characters: `hit`, a weapon's hit on any character by its ID.
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/ScriptCommands.h"
#include "engine/core/Transform.h"
#include "game/character/CharacterStatus.h"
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
    std::vector<CharacterStatus*> records;
    engine::Engine::Get().FindObjectsOfType(records, true);
    engine::GameObject* inactive = nullptr;
    for (CharacterStatus* status : records) {
        if (status->ID != id) continue;
        if (status->gameObject().activeInHierarchy()) return &status->gameObject();
        if (!inactive) inactive = &status->gameObject();
    }
    return inactive;
}

std::string HealthLine(const engine::GameObject& body) {
    const auto* health = body.GetComponent<PlayerRig::Health>();
    const auto* ragdoll = body.GetComponent<RagdollGenerater>();
    const char* state = health && health->m_CurrentHealth <= 0 ? "dead" : ragdoll && ragdoll->isRagDoll ? "limp" : "up";
    return fmt::format("{} health {:.1f} shield {:.1f} {}", body.name(), health ? health->m_CurrentHealth : 0.0f,
                       health ? health->m_CurrentShield : 0.0f, state);
}

struct HitRequest {
    int id = 0;
    float amount = kDefaultHit;
    int attackerId = -1;
    bool hasAttacker = false;
    engine::Vec3 force{0, 0, 0};
};

std::string ParseHit(const Args& args, HitRequest& hit) {
    if (args.empty() || !engine::ParseWhole(args[0], hit.id)) return kHitUsage;
    size_t i = 1;
    if (i < args.size() && args[i] != "by" && args[i] != "force") {
        if (!engine::ParseFinite(args[i], hit.amount))
            return fmt::format("hit: AMOUNT must be a number, got {}", args[i]);
        ++i;
    }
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
    if (!target->activeInHierarchy())
        return fmt::format("hit: {} is switched off (not out in the world now)", target->name());
    engine::GameObject* attacker = nullptr;
    if (hit.hasAttacker) {
        attacker = BodyOfId(hit.attackerId);
        if (!attacker) return fmt::format("hit: no attacker has ID {}", hit.attackerId);
    } else if (const SystemManager* world = SystemManager::Instance()) {
        attacker = world->m_Character.get();
    }
    const engine::Vec3 at = target->transform().position();
    engine::Vec3 side(0, 0, 0);
    if (attacker) {
        const engine::Vec3 d = attacker->transform().position() - at;
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        if (flat > 1e-3f) side = engine::Vec3(d.x, 0, d.z) * (0.3f / flat);
    }
    health->Damage(hit.amount, at + side + engine::Vec3(0, 1, 0), hit.force, 0, attacker, nullptr);
    out += HealthLine(*target) + "\n";
    return {};
}

}  // namespace

KV_REGISTER_COMMAND("hit",
                    "hit ID [AMOUNT] [by ATTACKER] [force X Y Z]: damages the character of that ID as a weapon "
                    "would (10, by the player, no force)",
                    HitCmd);

}  // namespace game
