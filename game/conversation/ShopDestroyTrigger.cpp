/*
 * Turns a hit on the shop into a grudge of its clerks: each clerk found gets the attacker added to
 * its AI and loses liking for that character, and the world's HumanConveniRunaway flag goes up.
 * Damage switches the component off as it reacts, so it must be enabled again before another hit
 * counts.
 */
#include "game/conversation/ShopDestroyTrigger.h"

#include "game/character/CharacterStatus.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"

namespace game {

KV_REGISTER_COMPONENT(ShopDestroyTrigger);

void ShopDestroyTrigger::Reflect(engine::Reflector<ShopDestroyTrigger>& r) {
    r.field("Clerk", &ShopDestroyTrigger::Clerk);
}

void ShopDestroyTrigger::Damage(float, const engine::Vec3&, const engine::Vec3&, float, engine::GameObject* attacker,
                                engine::GameObject*) {
    if (!enabled()) return;
    // One reaction per switching on, whoever the attacker.
    setEnabled(false);
    // The reaction is already spent here, so a hit without an attacker, or by one without a
    // CharacterStatus, uses it up with no effect on the clerks.
    const CharacterStatus* culprit = attacker ? attacker->GetComponent<CharacterStatus>() : nullptr;
    if (!culprit) return;
    for (const auto& ref : Clerk) {
        engine::GameObject* clerk = ref.get();
        if (!clerk) continue;
        if (CharacterAI* ai = clerk->GetComponent<CharacterAI>()) ai->AttackerAdd(attacker);
        if (CharacterStatus* record = clerk->GetComponent<CharacterStatus>()) record->AddLike(culprit->ID, kLikeLoss);
        if (SystemManager* world = SystemManager::Instance()) world->HumanConveniRunaway = true;
    }
}

}  // namespace game
