#pragma once
// A bed, or any place a character lies down on. A bed of several places (a futon row) is reserved
// and claimed place by place like a bench.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game {

class SleepObject : public engine::Component {
    KV_COMPONENT(SleepObject, engine::Component)
public:
    static constexpr int kSizeCount = 8;
    static constexpr int kNoPlace = -1;

    static void Reflect(engine::Reflector<SleepObject>& r);

    engine::Ref<engine::Transform> SleepPosition;
    bool MoveInstant = false, IsKinematicON = false, Freeze = false, ParentSet = false, ColliderON = true;
    engine::Ref<engine::Transform> PositionBig1, PositionBig2, PositionMiddle1, PositionMiddle2, PositionMiddle3;
    engine::Ref<engine::Transform> PositionSmall1, PositionSmall2, PositionCatButler;
    bool TrophySitCheck = false;
    int ActionType = 0;
    int HowManyBed = 1;
    std::vector<uint8_t> Sleeping;    // per place: reserved
    std::vector<uint8_t> SleepingON;  // per place: claimed
    bool SleepNearDefender = false;
    std::vector<engine::Vec3> Pos;  // per body size: its point's offset from the bed, in world space
    std::string AnimeName;          // a lying state of the bed's own (empty: the sleeper picks one)

    // Whether a place is free (logged with the place found).
    bool CanSleep() const;
    // Reserves the first free place and answers the point to lie at: the bed point moved to the
    // size's offset; with every place reserved, the bed point, reserving nothing.
    engine::Transform* GetSitPosition(int heightType);
    int GetSleepingNum();
    void ResetSleepingNum(int index);

    void Awake() override;

private:
    engine::Transform* SizePoint(int heightType) const;
};

}  // namespace game
