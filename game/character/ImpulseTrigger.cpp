/*
 * Applies a jet's strike to characters entering the volume, in one of two ways. With an attacker
 * set, the strike goes through the character's health, which receives the damage and the force;
 * without one, the ragdoll is thrown directly and a hit sound plays. Both ways use apos, which is
 * recomputed for each strike.
 */
#include "game/character/ImpulseTrigger.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/Health.h"
#include "game/core/SoundManager.h"
#include "game/world/ParticleManager.h"

namespace game {

KV_REGISTER_COMPONENT(ImpulseTrigger);

void ImpulseTrigger::Reflect(engine::Reflector<ImpulseTrigger>& r) {
    r.field("Attacker", &ImpulseTrigger::Attacker)
        .field("DamageAmount", &ImpulseTrigger::DamageAmount)
        .field("power", &ImpulseTrigger::power)
        .field("apos", &ImpulseTrigger::apos)
        .field("Hits", &ImpulseTrigger::Hits);
}

void ImpulseTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger) return;
    engine::GameObject& tagged = other.gameObject();
    if (!tagged.CompareTag("Character 1") && !tagged.CompareTag("Player") && !tagged.CompareTag("Enemy")) return;
    engine::Rigidbody* rb = other.attachedRigidbody();
    // The tag is checked on the collider's object, but the strike goes to the rigidbody's object,
    // where Hit looks for the health and ragdoll components.
    Hit(rb ? rb->gameObject() : tagged);
}

void ImpulseTrigger::Hit(engine::GameObject& character) {
    engine::GameObject* attacker = Attacker.get();
    const engine::Vec3 at = character.transform().position();
    // Without a driver the jet strikes where the character stands.
    if (attacker) {
        const engine::Vec3 from = attacker->transform().position();
        // Only x and z are averaged and the height stays the character's: a character at (4, 1, 0)
        // and an attacker at (0, 3, 2) give (2, 1, 1).
        apos = engine::Vec3((at.x + from.x) / 2, at.y, (at.z + from.z) / 2);
    } else {
        apos = at;
    }
    RagdollGenerater* ragdoll = character.GetComponent<RagdollGenerater>();
    // A character already in its ragdoll is neither struck again nor counted, though apos has been
    // updated by then.
    if (ragdoll && ragdoll->isRagDoll) return;
    ++Hits;
    if (attacker) {
        // A force above the health's ragdoll threshold throws the character.
        if (PlayerRig::Health* health = character.GetComponent<PlayerRig::Health>())
            health->Damage(DamageAmount, apos, power, kDamageRadius, attacker, &gameObject());
        // The attacker's branch ends here even when no health was found; such a character is
        // counted but feels nothing.
        return;
    }
    if (ragdoll) {
        // The ragdoll is switched on first so that the explosion force then acts on a body already
        // in that state.
        ragdoll->RagdollON(kLooseRagdollSeconds);
        ragdoll->AddExplosionForceRigidbodies(kLooseForce, apos, kLooseRadius);
    }
    if (SoundManager* sound = SoundManager::Found()) sound->PlaySe("hit1");
}

void ImpulseTrigger::AttackSparkMake(const engine::Vec3& position) {
    if (ParticleManager* particles = ParticleManager::Instance())
        particles->MakeParticle(ParticleManager::Ptype::AttackSpark, position, engine::Quat(1, 0, 0, 0));
}

}  // namespace game
