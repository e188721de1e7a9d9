/*
 * Brings one effect object into this trigger volume when the player enters and plays it, then
 * stops its particle systems on exit. Both events use the same filter, so other bodies neither
 * start nor stop it. After the exit the object stays active and attached here.
 */
#include "game/world/ParticleParentSetStartTrigger.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace game {

KV_REGISTER_COMPONENT(ParticleParentSetStartTrigger);

namespace {

bool PlayerBody(const engine::Collider& other) {
    // Trigger colliders tagged Player are left out, so a sensor on the player does not count as
    // the player's body.
    return !other.isTrigger && other.CompareTag("Player");
}

}  // namespace

void ParticleParentSetStartTrigger::Reflect(engine::Reflector<ParticleParentSetStartTrigger>& r) {
    r.field("ParticleObj", &ParticleParentSetStartTrigger::ParticleObj);
}

void ParticleParentSetStartTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* effect = ParticleObj.get();
    if (!effect || !PlayerBody(other)) return;
    // The effect keeps its local values on the change of parent; position and rotation are then
    // reset, while its local scale stays.
    effect->transform().SetParent(&transform(), false);
    effect->transform().setLocalPosition(engine::Vec3(0, 0, 0));
    effect->transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
    effect->SetActive(true);
    if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play();
}

void ParticleParentSetStartTrigger::OnTriggerExit(engine::Collider& other) {
    engine::GameObject* effect = ParticleObj.get();
    if (!effect || !PlayerBody(other)) return;
    std::vector<engine::ParticleSystem*> systems;
    effect->GetComponentsInChildren(systems, true);
    for (engine::ParticleSystem* ps : systems) ps->Stop();
}

}  // namespace game
