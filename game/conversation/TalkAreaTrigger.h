#pragma once
// A volume around a character that stays put (the hidden cat): while the player stands inside, that
// character is the one the talk button talks to.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Collider;
}

namespace game {

class TalkAreaTrigger : public engine::Component {
    KV_COMPONENT(TalkAreaTrigger, engine::Component)
public:
    // How long the talk probe keeps the target once the player is inside.
    static constexpr float kHoldCount = 20;

    static void Reflect(engine::Reflector<TalkAreaTrigger>& r);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Ref<engine::GameObject> TCharacter;
};

}  // namespace game
