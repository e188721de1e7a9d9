#pragma once
// A marker the scene authors place on liking set-ups; it holds nothing and does nothing.
#include "engine/core/Component.h"

namespace game {

class LikeManager : public engine::Component {
    KV_COMPONENT(LikeManager, engine::Component)
public:
    static void Reflect(engine::Reflector<LikeManager>&) {}
};

}  // namespace game
