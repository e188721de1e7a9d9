/*
 * Hands the set speed to the CharacterAI on this same object when a collider with the body tag
 * enters. Other colliders are ignored, and leaving the trigger undoes nothing here.
 */
#include "game/npc/AI_SpeedUpTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/npc/CharacterAI.h"

namespace game {

KV_REGISTER_COMPONENT(AI_SpeedUpTrigger);

void AI_SpeedUpTrigger::Reflect(engine::Reflector<AI_SpeedUpTrigger>& r) {
    r.field("speed", &AI_SpeedUpTrigger::speed);
}

void AI_SpeedUpTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kBodyTag)) return;
    if (CharacterAI* ai = GetComponent<CharacterAI>()) ai->SetSpeed(speed);
}

}  // namespace game
