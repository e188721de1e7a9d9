#pragma once
// The rising charm effect: started under a character a metre below its feet, it rises at `spd` units
// a second and is removed once it is higher than MaxY.
#include "engine/core/Component.h"

namespace game {

class EffectAnime : public engine::Component {
    KV_COMPONENT(EffectAnime, engine::Component)
public:
    static constexpr const char* kSound = "Holy (2)";

    static void Reflect(engine::Reflector<EffectAnime>& r);
    void FixedUpdate() override;

    // Under trm at (0, -1, 0), with its sound.
    void StartAnime(engine::Transform* trm);

    float spd = 2;
    int MaxY = 10;
    int frame = 0;
};

}  // namespace game
