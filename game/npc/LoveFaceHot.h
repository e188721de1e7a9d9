#pragma once
// Marks the blush effect under a character's head, so that the mood marks can find and remove it.
#include "engine/core/Component.h"

namespace game {

class LoveFaceHot : public engine::Component {
    KV_COMPONENT(LoveFaceHot, engine::Component)
public:
    static void Reflect(engine::Reflector<LoveFaceHot>&) {}
};

}  // namespace game
