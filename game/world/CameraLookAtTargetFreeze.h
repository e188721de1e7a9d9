#pragma once
// A fixed camera that looks at a target (shop counters and meals): while enabled it keeps the camera
// turned to the target and eases it towards the target plus an offset.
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
    float speed = 0.5f;  // the share of the way covered per second of physics time
    bool ZoomTarget = true;
    engine::Vec3 Zoom_offset{0, 0, 0};
};

}  // namespace game
