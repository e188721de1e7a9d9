#pragma once
// The first scene's splash: goes on to the title a moment after it starts.
#include "engine/core/Component.h"

namespace game {

class Splash : public engine::Component {
    KV_COMPONENT(Splash, engine::Component)
public:
    static void Reflect(engine::Reflector<Splash>& r);
    void Start() override;

private:
    engine::Routine GoToTitle();
};

}  // namespace game
