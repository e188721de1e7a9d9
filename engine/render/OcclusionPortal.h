#pragma once
// An occlusion portal (a doorway): while open, the renderer sees through the opening; shut, what lies
// behind it counts as hidden. Headless, only the open flag matters.
#include "engine/core/Component.h"

namespace engine {

class OcclusionPortal : public Component {
    KV_COMPONENT(OcclusionPortal, Component)
public:
    static void Reflect(Reflector<OcclusionPortal>& r) { r.field("open", &OcclusionPortal::open); }

    bool open = true;
};

}  // namespace engine
