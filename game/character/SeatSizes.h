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

// The eight points in the reflection, under their authored names, in size order.
template <typename Seat, typename Reflector>
void ReflectPoints(Reflector& r) {
    r.field("PositionBig1", &Seat::PositionBig1)
        .field("PositionBig2", &Seat::PositionBig2)
        .field("PositionMiddle1", &Seat::PositionMiddle1)
        .field("PositionMiddle2", &Seat::PositionMiddle2)
        .field("PositionMiddle3", &Seat::PositionMiddle3)
        .field("PositionSmall1", &Seat::PositionSmall1)
        .field("PositionSmall2", &Seat::PositionSmall2)
        .field("PositionCatButler", &Seat::PositionCatButler);
}

}  // namespace game::SeatSizes
