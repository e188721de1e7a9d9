#include "game/character/rig/Abilities/DamageVisualization.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(DamageVisualization);

void DamageVisualization::Reflect(engine::Reflector<DamageVisualization>&) {}

}  // namespace game::PlayerRig::Abilities
