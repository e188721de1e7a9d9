#include "game/character/SitObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/character/SeatSizes.h"

namespace game {

KV_REGISTER_COMPONENT(SitObject);

void SitObject::Reflect(engine::Reflector<SitObject>& r) {
    using S = SitObject;
    r.field("SitPosition", &S::SitPosition)
        .field("MoveInstant", &S::MoveInstant)
        .field("IsKinematicON", &S::IsKinematicON)
        .field("Freeze", &S::Freeze)
        .field("ParentSet", &S::ParentSet)
        .field("ParentSet_SitPosition", &S::ParentSet_SitPosition)
        .field("CameraBehind", &S::CameraBehind)
        .field("ColliderON", &S::ColliderON)
        .field("FallON", &S::FallON)
        .field("HairPhysicsOFF", &S::HairPhysicsOFF)
        .field("ScaleReset", &S::ScaleReset)
        .field("TrophySitCheck", &S::TrophySitCheck)
        .field("SitNearDefender", &S::SitNearDefender)
        .field("SitEventON", &S::SitEventON)
        .field("SitEventInstantON", &S::SitEventInstantON)
        .field("FreeFallPose", &S::FreeFallPose)
        .field("SeizaPose", &S::SeizaPose)
        .field("SankakuMokubaPose", &S::SankakuMokubaPose)
        .field("DenkiIsuPose", &S::DenkiIsuPose)
        .field("KousokuPose", &S::KousokuPose)
        .field("HaritukePose", &S::HaritukePose)
        .field("DrivePassengerSeatPose", &S::DrivePassengerSeatPose)
        .field("SisoPose", &S::SisoPose);
    SeatSizes::ReflectPoints<S>(r);
    r.field("ActionType", &S::ActionType)
        .field("HowManyChair", &S::HowManyChair)
        .field("SitPoints", &S::SitPoints)
        .field("SitPointsBU", &S::SitPointsBU)
        .field("Sitting", &S::Sitting)
        .field("SittingON", &S::SittingON)
        .field("Pos", &S::Pos)
        .field("m_Event", &S::m_Event)
        .method("SitEventStart", &S::SitEventStart)
        .method("ResetSittingNum", &S::ResetSittingNum);
}

void SitObject::Awake() {
    if (SitPoints.size() > 1) {
        HowManyChair = static_cast<int>(SitPoints.size());
        SitPointsBU.clear();
        for (const auto& p : SitPoints) SitPointsBU.push_back(p ? p->localPosition() : engine::Vec3(0));
    }
    HowManyChair = std::max(HowManyChair, 1);
    const engine::Vec3 base = SitPosition ? SitPosition->localPosition() : engine::Vec3(0);
    Pos.assign(kSizeCount, engine::Vec3(0));
    Rotate.assign(kSizeCount, engine::Vec3(0));
    for (int size = 0; size < kSizeCount; ++size)
        if (const engine::Transform* p = SizePoint(size)) Pos[static_cast<size_t>(size)] = p->localPosition() - base;
    Sitting.assign(static_cast<size_t>(HowManyChair), 0);
    SittingON.assign(static_cast<size_t>(HowManyChair), 0);
    // A passenger seat's first place is the driver's.
    if (DrivePassengerSeatPose) Sitting[0] = SittingON[0] = 1;
}

engine::Transform* SitObject::SizePoint(int heightType) const {
    return SeatSizes::PointOf(*this, heightType);
}

bool SitObject::CanSit() const {
    const int n = std::min(HowManyChair, Places());
    for (int i = 0; i < n; ++i)
        if (!Sitting[static_cast<size_t>(i)]) return true;
    return false;
}

bool SitObject::isSitting() const {
    const int n = std::min(HowManyChair, Places());
    for (int i = 0; i < n; ++i)
        if (Sitting[static_cast<size_t>(i)]) return true;
    return false;
}

// Without a seat point: the seat's own place.
// One place: it is reserved and the body size's point answered (or SitPosition), taken or not.
// Several places: with the search, the first unreserved place from the start index is reserved, its
// point set back to where it was authored plus the size's offset, and answered. When every place is
// reserved, the start place's point is answered and nothing is reserved, so that the claim that
// follows finds nothing and the sitter does not sit on someone else's place.
engine::Transform* SitObject::GetSitPosition(int heightType, bool searchFree, int startIndex) {
    engine::Transform* seatPoint = SitPosition.get();
    if (Places() == 0) return seatPoint ? seatPoint : &transform();
    // A seat without a seat point is sat on at its own place, and that place is reserved like any
    // other, so that its sitter can claim it.
    if (!seatPoint) {
        Sitting[0] = 1;
        return &transform();
    }
    if (HowManyChair <= 1 || SitPoints.size() < 2) {
        Sitting[0] = 1;
        engine::Transform* p = SizePoint(heightType);
        return p ? p : seatPoint;
    }
    const int n = std::min({HowManyChair, Places(), static_cast<int>(SitPoints.size())});
    const int start = std::clamp(startIndex, 0, n - 1);
    int index = -1;
    if (searchFree) {
        for (int i = start; i < n && index < 0; ++i)
            if (!Sitting[static_cast<size_t>(i)]) index = i;
    } else if (!Sitting[static_cast<size_t>(start)]) {
        index = start;
    }
    engine::Transform* startPoint = SitPoints[static_cast<size_t>(start)].get();
    if (index < 0) return startPoint ? startPoint : seatPoint;
    Sitting[static_cast<size_t>(index)] = 1;
    engine::Transform* point = SitPoints[static_cast<size_t>(index)].get();
    if (!point) return seatPoint;
    const int size = heightType < 0 || heightType >= kSizeCount ? kMiddle1 : heightType;
    const size_t i = static_cast<size_t>(index);
    point->setLocalPosition((i < SitPointsBU.size() ? SitPointsBU[i] : point->localPosition()) +
                            Pos[static_cast<size_t>(size)]);
    return point;
}

int SitObject::GetSittingNum() {
    for (int i = 0; i < Places(); ++i) {
        const size_t k = static_cast<size_t>(i);
        if (Sitting[k] && !SittingON[k]) {
            SittingON[k] = 1;
            return i;
        }
    }
    return kNoPlace;
}

void SitObject::ResetSittingNum(int index) {
    if (index < 0 || index >= Places()) return;
    Sitting[static_cast<size_t>(index)] = 0;
    SittingON[static_cast<size_t>(index)] = 0;
}

void SitObject::SitEventStart() {
    engine::UiCall::RunAll(m_Event, engine::Value(0), *this);
}

}  // namespace game
