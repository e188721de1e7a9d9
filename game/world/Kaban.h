#pragma once
// The marker on every school bag: the status record and the NPC behaviour find a body's bag by it.
#include "engine/core/Component.h"

namespace game {

class Kaban : public engine::Component {
    KV_COMPONENT(Kaban, engine::Component)
public:
    static void Reflect(engine::Reflector<Kaban>&) {}
};

}  // namespace game
