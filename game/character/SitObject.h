#pragma once
// A seat: chairs, benches, cushions, ride and passenger seats. Only the handle that NPC timetables and
// behaviour hold is here so far; the seat and bed work completes it.
#include "engine/core/Component.h"

namespace game {

class SitObject : public engine::Component {
    KV_COMPONENT(SitObject, engine::Component)
public:
    static void Reflect(engine::Reflector<SitObject>& r);
};

}  // namespace game
