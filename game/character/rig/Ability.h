#pragma once
// Base of every ability of the character controller: how it starts and stops, what the animator
// plays while it runs and which parts of the controller's own step it takes over.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Animator;
}

namespace game::PlayerRig {

class RigidbodyCharacterController;
class AnimatorMonitor;

class Ability : public engine::Component {
    KV_COMPONENT(Ability, engine::Component)
public:
    enum class AbilityStartType { Automatic = 0, Manual = 1, ButtonDown = 2, DoublePress = 3 };
    enum class AbilityStopType { Automatic = 0, Manual = 1, ButtonUp = 2, ButtonToggle = 3 };

    static void Reflect(engine::Reflector<Ability>& r);

    // Authored.
    std::string m_InputName;
    AbilityStartType m_StartType = AbilityStartType::Manual;
    AbilityStopType m_StopType = AbilityStopType::Manual;
    float m_TransitionDuration = 0.2f;
    float m_SpeedMultiplier = 1;
    std::string m_Indicator;  // sprite name shown while the ability may start
    std::string m_ItemEquippedStateName;
    bool m_IndependentLook = false;
    bool m_ShowIndicator = false;
    bool m_EquipItem = true;
    // State.
    bool m_Active = false;
    int m_Index = -1;  // position in the controller's ability list

    // Activates the ability at once (callers that need the start rules use the controller's TryStartAbility).
    void StartAbility();
    // Asks the ability to stop; forced stops ignore CanStopAbility.
    void StopAbility() { StopAbility(false); }
    void StopAbility(bool force);
    void SetIndicator(const std::string& sprite) { m_Indicator = sprite; }

    // Overridable steps, as the controller calls them.
    virtual void AbilityAwake() {}
    virtual void AbilityFirstFrame() {}
    virtual bool IsConcurrentAbility() const { return false; }
    virtual bool CanStartAbility() { return true; }
    virtual bool CanStopAbility() { return true; }
    virtual void AbilityStarted() {}
    // The state the layer should play while the ability runs; empty leaves the layer alone.
    virtual std::string_view GetDestinationState(int layer) const;
    virtual void AbilityStopped() {}
    // Runs every movement step while active; false keeps the controller's own movement from running.
    virtual bool Move() { return true; }
    // Each returns false when the ability did the step itself.
    virtual bool CheckGround() { return true; }
    virtual bool CheckMovement() { return true; }
    virtual bool UpdateMovement() { return true; }
    virtual bool UpdateRotation() { return true; }
    virtual bool CanHaveItemEquipped() const { return true; }
    virtual bool CanInteractItem() const { return true; }
    virtual bool CanUseIK(int /*layer*/) const { return true; }
    virtual float GetColliderHeightAdjustment() const { return 0; }

    RigidbodyCharacterController* controller() const;
    AnimatorMonitor* animatorMonitor() const;
    engine::Animator* animator() const;

protected:
    // Asks the animator monitor to pick the layer states again (after a change of destination).
    void RefreshStates() const;

private:
    mutable engine::Ref<RigidbodyCharacterController> controller_;
};

}  // namespace game::PlayerRig
