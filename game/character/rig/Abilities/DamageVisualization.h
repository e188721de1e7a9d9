#pragma once
// The hit reaction of a character: which side a hit came from (or fire) and the reaction animation. The
// kinds are what the speech component reacts to; the health work completes the reaction itself.
#include "game/character/rig/Ability.h"

namespace game::PlayerRig::Abilities {

class DamageVisualization : public Ability {
    KV_COMPONENT(DamageVisualization, Ability)
public:
    enum class DamageType { None, Front, Back, Fire };

    static void Reflect(engine::Reflector<DamageVisualization>& r);
};

}  // namespace game::PlayerRig::Abilities
