#pragma once
// The game's ability that plays any named state on request (TryStartGenericAnime); one per character.
#include <string>
#include <string_view>

#include "game/character/rig/Ability.h"

namespace game::PlayerRig {
class Inventory;
}

namespace game::PlayerRig::Abilities {

class Fall;

class GenericAnime : public Ability {
    KV_COMPONENT(GenericAnime, Ability)
public:
    static void Reflect(engine::Reflector<GenericAnime>& r);

    // The least number of movement steps a started animation runs, however short its clip.
    static constexpr int kMinSteps = 30;

    std::string m_BaseStateName;
    std::string m_UpperBodyStateName;
    bool m_StopOnStateComplete = true;
    int m_StopOnStateCompleteLayer = 0;
    int m_ID = -1;
    bool m_CanHaveItemEquipped = true;
    bool m_CanInteractItem = true;
    bool m_UseLowerBodyIK = true;
    bool m_UseUpperBodyIK = true;
    float m_ColliderHeightAdjustment = 0;
    bool CanMove = true;
    engine::Ref<Fall> m_Fall;
    engine::Ref<Inventory> m_Inv;
    int m_WaitForTransition = 0;  // steps since the start, up to kMinSteps

    bool IsConcurrentAbility() const override { return true; }
    void AbilityAwake() override;
    void AbilityStarted() override;
    std::string_view GetDestinationState(int layer) const override;
    bool Move() override;
    bool CanHaveItemEquipped() const override { return m_CanHaveItemEquipped; }
    bool CanInteractItem() const override { return m_CanInteractItem; }
    bool CanUseIK(int layer) const override { return layer == 0 ? m_UseLowerBodyIK : m_UseUpperBodyIK; }
    float GetColliderHeightAdjustment() const override { return m_ColliderHeightAdjustment; }
};

}  // namespace game::PlayerRig::Abilities
