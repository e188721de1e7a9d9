#pragma once
// The root of an interface screen or panel. It is shown while its object is active and the component enabled;
// widgets under a hidden canvas take no clicks.
#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
    KV_COMPONENT(Canvas, Component)
public:
    static void Reflect(Reflector<Canvas>& r);

    bool shown() const { return isActiveAndEnabled(); }

    // Canvases with a higher order draw over lower ones.
    int sortingOrder = 0;
};

}  // namespace engine
