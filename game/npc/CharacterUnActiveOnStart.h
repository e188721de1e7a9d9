#pragma once
// Hides a character that the scene authors keep in the scene but out of play: on its first frame
// it deactivates its object once and switches itself off.
#include "engine/core/Component.h"

namespace game {

class CharacterUnActiveOnStart : public engine::Component {
    KV_COMPONENT(CharacterUnActiveOnStart, engine::Component)
public:
    static void Reflect(engine::Reflector<CharacterUnActiveOnStart>& r);

    bool Started = false;

    void Update() override;
};

}  // namespace game
