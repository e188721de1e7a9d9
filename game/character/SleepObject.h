#pragma once
// A bed, or any place a character lies down on. Only the handle that NPC timetables and
// behaviour hold is here so far; the seat and bed work completes it.
#include "engine/core/Component.h"

namespace game {

class SleepObject : public engine::Component {
    KV_COMPONENT(SleepObject, engine::Component)
public:
    static void Reflect(engine::Reflector<SleepObject>& r);
};

}  // namespace game
