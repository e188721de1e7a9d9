#pragma once
// A lens flare (a siren's glow): only its brightness matters headless.
#include "engine/core/Component.h"

namespace engine {

class LensFlare : public Component {
    KV_COMPONENT(LensFlare, Component)
public:
    static void Reflect(Reflector<LensFlare>& r) { r.field("brightness", &LensFlare::brightness); }

    float brightness = 1;
};

}  // namespace engine
