#pragma once
// Crouching: a lower capsule and a slower walk while it runs.
#include <string_view>

#include <string>
#include "game/character/rig/Ability.h"

namespace game::PlayerRig::Abilities {

class HeightChange : public Ability {
    KV_COMPONENT(HeightChange, Ability)
public:
    static void Reflect(engine::Reflector<HeightChange>& r);

    float m_HeightAdjustment = -0.6f;
    std::string m_StateName = "Crouch";

    float GetColliderHeightAdjustment() const override { return m_HeightAdjustment; }
    std::string_view GetDestinationState(int layer) const override;
};

}  // namespace game::PlayerRig::Abilities
