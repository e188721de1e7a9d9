#pragma once
// A trigger volume that sets a speed when a character body tagged "Character 1" enters it. The speed
// goes to the behaviour component on the trigger's own object (when it has one), not to the body.
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class AI_SpeedUpTrigger : public engine::Component {
    KV_COMPONENT(AI_SpeedUpTrigger, engine::Component)
public:
    static constexpr const char* kBodyTag = "Character 1";

    static void Reflect(engine::Reflector<AI_SpeedUpTrigger>& r);

    float speed = 1;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
