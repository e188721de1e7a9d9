/*
 * Tracks the places of a bed in two parallel flag lists, one for reserved and one for claimed.
 * GetSitPosition reserves a place and moves the one bed point to suit the sleeper's body size;
 * GetSleepingNum then claims a reserved place and answers its index, which ResetSleepingNum takes
 * to clear both flags. Awake sizes the lists, so until it has run no place can be reserved.
 */
#include "game/character/SleepObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/character/SeatSizes.h"

namespace game {

KV_REGISTER_COMPONENT(SleepObject);

void SleepObject::Reflect(engine::Reflector<SleepObject>& r) {
    using S = SleepObject;
    r.field("SleepPosition", &S::SleepPosition)
        .field("MoveInstant", &S::MoveInstant)
        .field("IsKinematicON", &S::IsKinematicON)
        .field("Freeze", &S::Freeze)
        .field("ParentSet", &S::ParentSet)
        .field("ColliderON", &S::ColliderON);
    SeatSizes::ReflectPoints<S>(r);
    r.field("TrophySitCheck", &S::TrophySitCheck)
        .field("ActionType", &S::ActionType)
        .field("HowManyBed", &S::HowManyBed)
        .field("Sleeping", &S::Sleeping)
        .field("SleepingON", &S::SleepingON)
        .field("SleepNearDefender", &S::SleepNearDefender)
        .field("Pos", &S::Pos)
        .field("AnimeName", &S::AnimeName)
        .method("ResetSleepingNum", &S::ResetSleepingNum);
}

engine::Transform* SleepObject::SizePoint(int heightType) const {
    return SeatSizes::PointOf(*this, heightType);
}

void SleepObject::Awake() {
    HowManyBed = std::max(HowManyBed, 1);
    Pos.assign(kSizeCount, engine::Vec3(0));
    // Offsets are world-space differences taken once, so they follow the bed when it moves but not
    // when it turns. A size without a point keeps a zero offset.
    for (int size = 0; size < kSizeCount; ++size)
        if (const engine::Transform* p = SizePoint(size))
            Pos[static_cast<size_t>(size)] = p->position() - transform().position();
    Sleeping.assign(static_cast<size_t>(HowManyBed), 0);
    SleepingON.assign(static_cast<size_t>(HowManyBed), 0);
}

bool SleepObject::CanSleep() const {
    for (size_t i = 0; i < Sleeping.size(); ++i) {
        if (Sleeping[i]) continue;
        engine::LogInfo("CanSleep Sleeping[{}]={}", i, Sleeping[i] != 0);
        return true;
    }
    return false;
}

engine::Transform* SleepObject::GetSitPosition(int heightType) {
    engine::Transform* point = SleepPosition ? SleepPosition.get() : &transform();
    const auto free = std::find(Sleeping.begin(), Sleeping.end(), 0);
    if (free == Sleeping.end()) return point;
    *free = 1;
    // A size outside 0 to 7 falls back to index 2, so -1 and 8 both use Pos[2].
    const int size = heightType < 0 || heightType >= kSizeCount ? 2 : heightType;
    if (SleepPosition) SleepPosition->setPosition(transform().position() + Pos[static_cast<size_t>(size)]);
    return point;
}

// Claims the lowest place that is reserved but unclaimed: with Sleeping {1,1,0} and SleepingON
// {1,0,0} it answers 1. Without a prior reservation it answers kNoPlace.
int SleepObject::GetSleepingNum() {
    for (size_t i = 0; i < Sleeping.size(); ++i) {
        if (!Sleeping[i] || SleepingON[i]) continue;
        SleepingON[i] = 1;
        return static_cast<int>(i);
    }
    return kNoPlace;
}

void SleepObject::ResetSleepingNum(int index) {
    if (index < 0 || index >= static_cast<int>(Sleeping.size())) return;
    Sleeping[static_cast<size_t>(index)] = SleepingON[static_cast<size_t>(index)] = 0;
}

}  // namespace game
