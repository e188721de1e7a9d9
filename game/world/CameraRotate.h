#pragma once
// The behind camera's turn: with the look input it circles its parent (the played body) about the
// world's up axis and tilts about its own right axis; without roll unless Zrotate allows it.
#include "engine/core/Component.h"

namespace game {

class CameraRotate : public engine::Component {
    KV_COMPONENT(CameraRotate, engine::Component)
public:
    static void Reflect(engine::Reflector<CameraRotate>& r);

    // Degrees per second for a full look input.
    static constexpr float kTurnSpeed = 50;

    void FixedUpdate() override;

    bool Zrotate = true;
};

}  // namespace game
