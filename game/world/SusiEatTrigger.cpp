/*
 * Registers the component and the names of its sushi kinds; no field is reflected.
 */
#include "game/world/SusiEatTrigger.h"

namespace game {

KV_ENUM(game::SusiEatTrigger::Type, "Tokujou", "Jou", "Nami", "WasabiYamamori", "WasabiGunkan", "SakanaHone");

KV_REGISTER_COMPONENT(SusiEatTrigger);

void SusiEatTrigger::Reflect(engine::Reflector<SusiEatTrigger>&) {}

}  // namespace game
