/*
 * Holds the settings of one animation ability, with its state names, its stop rule and its limits
 * on items and IK, and hands most of them to the base class through small overrides. The two
 * private flags are the only state that changes as Move follows a run.
 */
#pragma once
// A named animation ability; a character may carry several, found by GenericName.
#include <string>
#include <string_view>

#include "game/character/rig/Ability.h"

namespace game {
class CharacterStatus;
}

namespace game::PlayerRig::Abilities {

class Generic : public Ability {
    KV_COMPONENT(Generic, Ability)
public:
    static void Reflect(engine::Reflector<Generic>& r);

    std::string m_BaseStateName;
    std::string m_UpperBodyStateName;
    bool m_StopOnStateComplete = true;
    // Both the blend and the playing time are read from this layer, so it has to be one on which
    // the ability's state plays.
    int m_StopOnStateCompleteLayer = 0;
    // Matched against the id of the stop event; left at -1, the ability answers only to the
    // stop-all id.
    int m_ID = -1;
    bool m_CanHaveItemEquipped = true;
    bool m_CanInteractItem = true;
    bool m_UseLowerBodyIK = true;
    bool m_UseUpperBodyIK = true;
    float m_ColliderHeightAdjustment = 0;
    bool m_WaitForTransition = true;  // the stop on completion waits for the blend into the state to end
    std::string GenericName;
    engine::Ref<CharacterStatus> m_CharacterStatus;

    bool IsConcurrentAbility() const override { return true; }
    void AbilityAwake() override;
    void AbilityStarted() override;
    std::string_view GetDestinationState(int layer) const override;
    bool Move() override;
    void AbilityStopped() override;
    bool CanHaveItemEquipped() const override { return m_CanHaveItemEquipped; }
    bool CanInteractItem() const override { return m_CanInteractItem; }
    // Layer 0 takes the lower body setting and every other layer the upper body one.
    bool CanUseIK(int layer) const override { return layer == 0 ? m_UseLowerBodyIK : m_UseUpperBodyIK; }
    float GetColliderHeightAdjustment() const override { return m_ColliderHeightAdjustment; }

private:
    void OnGenericAbilityStop();
    void OnGenericAbilityStopID(int id);

    bool transitionStarted_ = false;
    bool transitionEnded_ = false;
};

}  // namespace game::PlayerRig::Abilities
