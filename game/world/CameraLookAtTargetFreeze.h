#pragma once
// Keeps the main camera turned to a target and eases it toward the target's position plus a zoom offset,
// each physics step, by speed x frame time (clamped to 0..1) of the distance left.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game {

class CameraLookAtTargetFreeze : public engine::Component {
    KV_COMPONENT(CameraLookAtTargetFreeze, engine::Component)
public:
    static void Reflect(engine::Reflector<CameraLookAtTargetFreeze>& r);

    void FixedUpdate() override;

    engine::Ref<engine::Transform> target;
    float speed = 0.5f;
    bool ZoomTarget = true;
    engine::Vec3 Zoom_offset{0, 0, 0};
};

}  // namespace game
