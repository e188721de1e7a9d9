#pragma once
// Sitting on a seat: the character claims a place of a SitObject, walks (or snaps) onto its point,
// takes the seat's posture and, a moment later, counts as seated. Pulling the stick back or sideways
// stands it up again and frees exactly the place it claimed.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/character/rig/Ability.h"

namespace game {
class SitObject;
}

namespace game::PlayerRig::Abilities {

class Sit : public Ability {
    KV_COMPONENT(Sit, Ability)
public:
    enum class CharacterHeightTypeID { Big1, Big2, Middle1, Middle2, Middle3, Small1, Small2, CatButler };
    enum class SitTypeID { Chair, Zabuton, SankakuMokuba, DrivePassengerSeat };
    // Stick input, relative to the character, that stands a seated character up.
    static constexpr float kStandInput = 0.1f;
    static constexpr float kPlayerSatDelay = 0.6f;
    static constexpr float kNpcSatDelay = 1;
    // Escorts within this squared distance follow onto the seat.
    static constexpr float kEscortSqrDistance = 20;
    static constexpr float kArriveDistance = 0.05f;
    static constexpr const char* kSitLayer = "Sit";

    static void Reflect(engine::Reflector<Sit>& r);

    // Authored.
    float m_MountDistance = 1;
    float m_MaxMountAngle = 60;
    float m_MinMoveToTargetSpeed = 1.5f;
    CharacterHeightTypeID CharacterHeightType = CharacterHeightTypeID::Middle1;
    SitTypeID SitType = SitTypeID::Chair;
    bool Kitten = false;
    // State.
    int m_RideID = 0;
    engine::Ref<SitObject> m_SitObject;
    engine::Ref<SitObject> m_SitEventObject;
    engine::Ref<engine::Transform> m_SitPoint;  // the point sat at
    bool FallON = true;
    bool CIK_ON = false;
    bool SatOnFlag = false;
    bool isSat = false;
    int Sitting = -1;  // the claimed place, -1 for none
    engine::Ref<engine::Transform> ParentBU;
    engine::Ref<engine::GameObject> DisableObject;
    engine::Vec3 Cscale{1, 1, 1};

    // Sets both the event seat and the current seat; none clears them. Callers then start the ability.
    void SetSitObject(SitObject* seat);
    // The seat straight ahead of the player on the "Sit" layer that has a free place, or null.
    SitObject* SeatInFront() const;

    bool CanStartAbility() override;
    void AbilityStarted() override;
    std::string_view GetDestinationState(int layer) const override;
    bool Move() override;
    bool CheckGround() override { return false; }
    bool UpdateMovement() override { return false; }
    bool UpdateRotation() override { return false; }
    bool CanHaveItemEquipped() const override { return false; }
    void AbilityStopped() override;
    // The seat point holds a seated body each physics step, whoever steps its controller.
    void FixedUpdate() override;

private:
    void SetSitObjectByName(engine::Ref<SitObject> seat);
    void InPosition();
    void isSatON();
    void isSatON_Mob() { isSat = true; }
    void SetParentNull();
    void FollowEscorts(SitObject& seat);
    void IgnoreSeatColliders(bool ignore);
    void SeatEventOnSat(SitObject& seat);
    void HoldOnSeat();
    bool IsPlayer() const;
    bool StickStandsUp() const;
    bool Rendered() const;
};

}  // namespace game::PlayerRig::Abilities
