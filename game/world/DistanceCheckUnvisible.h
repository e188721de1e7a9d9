#pragma once
// A far prop that switches itself off once the player is `dis` (a squared distance) or farther away,
// checked on one frame slot of the world manager. It never switches itself on again.
#include "engine/core/Component.h"

namespace game {

class DistanceCheckUnvisible : public engine::Component {
    KV_COMPONENT(DistanceCheckUnvisible, engine::Component)
public:
    static constexpr int kCheckSlot = 2;

    static void Reflect(engine::Reflector<DistanceCheckUnvisible>& r);

    void Update() override;

    // Squared distance from the player at which the object goes (500: about 22.4 units).
    float dis = 500;
};

}  // namespace game
