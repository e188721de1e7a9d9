#pragma once
// A button of the loading scene that drops the world scene again.
#include "engine/core/Component.h"

namespace game {

class LaunchSTART : public engine::Component {
    KV_COMPONENT(LaunchSTART, engine::Component)
public:
    static void Reflect(engine::Reflector<LaunchSTART>& r);
    void OnTap();
};

}  // namespace game
