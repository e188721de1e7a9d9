#pragma once
// A seat: chairs, benches, cushions, ride and passenger seats. A bench holds several places; each place
// goes free -> reserved (GetSitPosition) -> claimed by its sitter (GetSittingNum) -> free again when
// that sitter stands (ResetSittingNum).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiCall.h"

namespace game {

class SitObject : public engine::Component {
    KV_COMPONENT(SitObject, engine::Component)
public:
    static constexpr int kSizeCount = 8;  // the body sizes of Sit::CharacterHeightTypeID
    static constexpr int kMiddle1 = 2;    // the size used for a size outside 0..7
    static constexpr int kNoPlace = -1;   // GetSittingNum: nothing claimed

    static void Reflect(engine::Reflector<SitObject>& r);

    engine::Ref<engine::Transform> SitPosition;
    bool MoveInstant = false, IsKinematicON = false, Freeze = false, ParentSet = false, ParentSet_SitPosition = false;
    bool CameraBehind = false, ColliderON = true, FallON = true, HairPhysicsOFF = false, ScaleReset = false;
    bool TrophySitCheck = false, SitNearDefender = false, SitEventON = false, SitEventInstantON = false;
    bool FreeFallPose = false, SeizaPose = false, SankakuMokubaPose = false, DenkiIsuPose = false;
    bool KousokuPose = false, HaritukePose = false, DrivePassengerSeatPose = false, SisoPose = false;
    engine::Ref<engine::Transform> PositionBig1, PositionBig2, PositionMiddle1, PositionMiddle2, PositionMiddle3;
    engine::Ref<engine::Transform> PositionSmall1, PositionSmall2, PositionCatButler;
    int ActionType = 0;  // GenericAction::Type started by a character seated here
    int HowManyChair = 1;
    std::vector<engine::Ref<engine::Transform>> SitPoints;
    std::vector<engine::Vec3> SitPointsBU;
    std::vector<uint8_t> Sitting;    // per place: reserved
    std::vector<uint8_t> SittingON;  // per place: claimed by a sitter
    std::vector<engine::Vec3> Pos;   // per body size: its point's offset from SitPosition
    std::vector<engine::Vec3> Rotate;
    std::vector<engine::UiCall> m_Event;  // raised with 0

    // Whether any place is not reserved / any is.
    bool CanSit() const;
    bool isSitting() const;
    // Reserves a place and answers the point to sit at (see the source for the rules).
    engine::Transform* GetSitPosition(int heightType, bool searchFree, int startIndex);
    // Claims the first reserved, unclaimed place: its index, or kNoPlace.
    int GetSittingNum();
    void ResetSittingNum(int index);
    void SitEventStart();

    void Awake() override;

private:
    engine::Transform* SizePoint(int heightType) const;
    int Places() const { return static_cast<int>(Sitting.size()); }
};

}  // namespace game
