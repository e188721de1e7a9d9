/*
 * Listens for the character's damage event and plays a reaction to it as an ability. A hit is
 * filtered, classified by weapon or direction, passed to the speech component, and then starts
 * this ability, whose state name comes from the stored type. Move counts the steps and ends the
 * reaction once the animation has run through.
 */
#include "game/character/rig/Abilities/DamageVisualization.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/Item.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(DamageVisualization);

namespace {
constexpr const char* kDamageEvent = "OnHealthDamageDetails";

bool IsCar(const engine::GameObject* go) {
    return go && go->CompareTag("Car");
}
}  // namespace

void DamageVisualization::Reflect(engine::Reflector<DamageVisualization>& r) {
    r.field("m_DamageType", &DamageVisualization::m_DamageType).field("m_Steps", &DamageVisualization::m_Steps);
}

void DamageVisualization::AbilityAwake() {
    EventHandler::RegisterEvent(&gameObject(), kDamageEvent, this, &DamageVisualization::OnDamageDetails);
}

void DamageVisualization::OnDestroy() {
    // Needs the same event, object and handler as the registration, or the event would keep
    // calling a destroyed component.
    EventHandler::UnregisterEvent(&gameObject(), kDamageEvent, this, &DamageVisualization::OnDamageDetails);
}

DamageVisualization::DamageType DamageVisualization::TypeOf(const engine::Vec3& hitPoint,
                                                            const engine::GameObject* attacker) const {
    if (attacker) {
        const Inventory* inventory = attacker->GetComponent<Inventory>();
        const Item* item = inventory ? inventory->GetCurrentItem(Item::ItemKind::Primary) : nullptr;
        // Fire overrides direction. The match is a case-sensitive search for "Fire" anywhere in
        // the attacker's current primary item name.
        if (item && item->ItemName().find("Fire") != std::string::npos) return DamageType::Fire;
    }
    const engine::Vec3 toHit = hitPoint - transform().position();
    // The sign tells the side: for a body at the origin facing +Z, a hit at z = 0.3 is Front and
    // one at z = -0.3 is Back. Exactly sideways gives 0 and counts as Front.
    return glm::dot(transform().forward(), toHit) >= 0 ? DamageType::Front : DamageType::Back;
}

std::string_view DamageVisualization::StateOf(DamageType type) {
    switch (type) {
        case DamageType::Front:
            return "Front Damage";
        case DamageType::Back:
            return "Back Damage";
        case DamageType::Fire:
            return "Fire Damage";
        default:
            return {};
    }
}

void DamageVisualization::OnDamageDetails(float amount, engine::Vec3 position, engine::Vec3,
                                          engine::GameObject* attacker) {
    if (IsCar(&gameObject()) || IsCar(attacker)) return;
    const RagdollGenerater* ragdoll = GetComponent<RagdollGenerater>();
    if (ragdoll && ragdoll->isRagDoll) return;
    const Health* health = GetComponent<Health>();
    if (health && health->m_CurrentHealth <= 0) return;
    const DamageType type = TypeOf(position, attacker);
    // Comes before the controller check, so a character without a controller still reacts in
    // speech.
    if (ChatEvent* speech = GetComponent<ChatEvent>()) speech->OnDamage(attacker, amount, type);
    RigidbodyCharacterController* c = controller();
    if (!c) return;
    c->TryStopGenericAnime();
    if (m_Active) StopAbility(true);
    // Stored after the old reaction is stopped and before the new one starts, because
    // GetDestinationState reads it to pick the animation.
    m_DamageType = type;
    c->TryStartAbility(this);
}

void DamageVisualization::AbilityStarted() {
    m_Steps = 0;
    if (engine::Animator* a = animator(); a && !a->enabled()) a->setEnabled(true);
}

std::string_view DamageVisualization::GetDestinationState(int layer) const {
    return layer == 0 ? StateOf(m_DamageType) : std::string_view{};
}

bool DamageVisualization::Move() {
    engine::Animator* a = animator();
    // Early on, the animator may still report the previous state's time, so the first ten calls
    // only count and the eleventh is the earliest that can stop. Without an animator it stops
    // right then.
    if (m_Steps >= kMinSteps && (!a || a->GetCurrentAnimatorStateInfo(0).normalizedTime > 1)) {
        StopAbility();
        return true;
    }
    ++m_Steps;
    return true;
}

}  // namespace game::PlayerRig::Abilities
