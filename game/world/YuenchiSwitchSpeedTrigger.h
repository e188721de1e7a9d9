#pragma once
// The speed switch of a park ride. Only the two answers of its choice list are here so far; the park
// rides work completes the switch (its volume, its list and the ride parts it drives).
#include "engine/core/Component.h"

namespace game {

class YuenchiSwitchSpeedTrigger : public engine::Component {
    KV_COMPONENT(YuenchiSwitchSpeedTrigger, engine::Component)
public:
    static void Reflect(engine::Reflector<YuenchiSwitchSpeedTrigger>& r);

    void SpeedUp();
    void SpeedDown();
};

}  // namespace game
