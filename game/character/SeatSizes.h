#pragma once
// The body sizes seats and beds keep a point for (Sit::CharacterHeightTypeID, 0..7), shared by
// SitObject and SleepObject, which both carry the eight Position* fields.
#include "engine/core/Transform.h"

namespace game::SeatSizes {

constexpr int kCount = 8;
constexpr int kMiddle1 = 2;  // the size used for a size outside 0..7

// The point a seat or bed keeps for the size, or null (none authored, or a size outside 0..7).
template <typename Seat>
engine::Transform* PointOf(const Seat& seat, int heightType) {
    const engine::Ref<engine::Transform>* points[kCount] = {
        &seat.PositionBig1,    &seat.PositionBig2,   &seat.PositionMiddle1, &seat.PositionMiddle2,
        &seat.PositionMiddle3, &seat.PositionSmall1, &seat.PositionSmall2,  &seat.PositionCatButler};
    if (heightType < 0 || heightType >= kCount) return nullptr;
    return points[heightType]->get();
}

}  // namespace game::SeatSizes
