#pragma once
// Marks the child of a dish where its steam rises.
#include "engine/core/Component.h"

namespace game {

class YugePos : public engine::Component {
    KV_COMPONENT(YugePos, engine::Component)
public:
    static void Reflect(engine::Reflector<YugePos>&) {}
};

}  // namespace game
