#pragma once
// Diving while swimming: the dive button takes the swimmer down to m_MinDiveDepth until it stops.
#include <string>
#include <string_view>

#include "game/character/rig/Ability.h"

namespace game::PlayerRig::Abilities {

class Dive : public Ability {
    KV_COMPONENT(Dive, Ability)
public:
    static void Reflect(engine::Reflector<Dive>& r);

    float m_MinDiveDepth = 3;
    std::string m_StateName = "Dive";

    bool IsConcurrentAbility() const override { return true; }
    bool CanStartAbility() override;
    void AbilityStarted() override;
    void AbilityStopped() override;
    std::string_view GetDestinationState(int layer) const override;
};

}  // namespace game::PlayerRig::Abilities
