#pragma once
// Gives a character a fixed liking towards one other character when it is created. The value is
// stored as it is authored, without the clamp that likability changes get.
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class LikeSet : public engine::Component {
    KV_COMPONENT(LikeSet, engine::Component)
public:
    static void Reflect(engine::Reflector<LikeSet>& r);

    int32_t TargetID = 0;
    int32_t Like = 0;

    void Awake() override;
};

}  // namespace game
