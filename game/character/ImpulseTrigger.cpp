#include "game/character/ImpulseTrigger.h"

namespace game {

KV_REGISTER_COMPONENT(ImpulseTrigger);

void ImpulseTrigger::Reflect(engine::Reflector<ImpulseTrigger>& r) {
    r.field("Attacker", &ImpulseTrigger::Attacker)
        .field("DamageAmount", &ImpulseTrigger::DamageAmount)
        .field("power", &ImpulseTrigger::power)
        .field("apos", &ImpulseTrigger::apos);
}

}  // namespace game
