#pragma once
// Jumping: on the jump button while grounded; the lift is given on the next movement step.
#include <string_view>

#include <string>
#include "game/character/rig/Ability.h"

namespace game::PlayerRig::Abilities {

class Jump : public Ability {
    KV_COMPONENT(Jump, Ability)
public:
    static void Reflect(engine::Reflector<Jump>& r);

    float m_Force = 5;  // upward speed at take-off, metres per second
    std::string m_StateName = "Jump";

    bool CanStartAbility() override;
    bool CanStopAbility() override;
    void AbilityStarted() override;
    bool Move() override;
    std::string_view GetDestinationState(int layer) const override;

private:
    bool pending_ = false;
    int steps_ = 0;
};

}  // namespace game::PlayerRig::Abilities
