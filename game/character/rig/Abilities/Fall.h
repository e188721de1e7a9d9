#pragma once
// Falling: starts by itself when the body leaves the ground moving down, ends on landing.
#include <string_view>

#include <string>
#include "game/character/rig/Ability.h"

namespace game::PlayerRig::Abilities {

class Fall : public Ability {
    KV_COMPONENT(Fall, Ability)
public:
    static void Reflect(engine::Reflector<Fall>& r);

    float m_MinFallSpeed = 0.5f;  // downward speed at which a body off the ground counts as falling
    std::string m_StateName = "Fall";

    bool CanStartAbility() override;
    bool CanStopAbility() override;
    std::string_view GetDestinationState(int layer) const override;
};

}  // namespace game::PlayerRig::Abilities
