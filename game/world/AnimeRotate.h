#pragma once
// A prop that turns about its own up axis on every physics step while enabled (ride parts, signs).
// The ride work completes it with its swinging and axis settings.
#include "engine/core/Component.h"

namespace game {

class AnimeRotate : public engine::Component {
    KV_COMPONENT(AnimeRotate, engine::Component)
public:
    static void Reflect(engine::Reflector<AnimeRotate>& r);

    float speed = 0;  // degrees per second

    void FixedUpdate() override;
};

}  // namespace game
