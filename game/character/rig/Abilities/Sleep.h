#pragma once
// Lying down on a bed: the character claims a place of a SleepObject, walks (or snaps) onto it, lies
// in one of the lying states picked at random, heals slowly while it lies, and gets up when the stick
// is pulled back.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "game/character/rig/Ability.h"

namespace game {
class SleepObject;
}

namespace game::PlayerRig::Abilities {

class Sleep : public Ability {
    KV_COMPONENT(Sleep, Ability)
public:
    static constexpr float kGetUpInput = 0.1f;
    static constexpr float kSatDelay = 0.5f;
    static constexpr float kHealPerStep = 0.02f;
    static constexpr float kEscortSqrDistance = 20;
    static constexpr const char* kSleepLayer = "Sleep";

    static void Reflect(engine::Reflector<Sleep>& r);

    float m_MountDistance = 1.2f;
    float m_MinMoveToTargetSpeed = 1.5f;
    int CharacterHeightType = 2;  // Sit::CharacterHeightTypeID
    std::vector<std::string> AnimeName{"bed_01",         "bed_02",         "bed_03",    "f02_liedown_01",
                                       "f02_liedown_02", "f02_liedown_03", "liedown_06"};
    std::string isAnimeName;
    engine::Ref<SleepObject> m_SleepObject;
    engine::Ref<SleepObject> m_SleepEventObject;
    bool SleepOnFlag = false;
    bool isSat = false;
    bool Soine = false;  // lying beside someone: the bed's first place was taken
    int Sleeping = -1;

    void SetSleepObject(SleepObject* bed);

    bool CanStartAbility() override;
    void AbilityStarted() override;
    std::string_view GetDestinationState(int layer) const override;
    bool Move() override;
    bool CheckGround() override { return false; }
    bool UpdateMovement() override { return false; }
    bool UpdateRotation() override { return false; }
    bool CanHaveItemEquipped() const override { return false; }
    void AbilityStopped() override;
    void FixedUpdate() override;

private:
    void InPosition();
    void isSatON() { isSat = true; }
    void FollowEscorts(SleepObject& bed);
    void ShowBlobShadow(bool show) const;

    engine::Ref<engine::Transform> point_;
};

}  // namespace game::PlayerRig::Abilities
