#include "game/world/CameraLookAtTargetFreeze.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

KV_REGISTER_COMPONENT(CameraLookAtTargetFreeze);

void CameraLookAtTargetFreeze::Reflect(engine::Reflector<CameraLookAtTargetFreeze>& r) {
    r.field("target", &CameraLookAtTargetFreeze::target)
        .field("speed", &CameraLookAtTargetFreeze::speed)
        .field("ZoomTarget", &CameraLookAtTargetFreeze::ZoomTarget)
        .field("Zoom_offset", &CameraLookAtTargetFreeze::Zoom_offset);
}

void CameraLookAtTargetFreeze::FixedUpdate() {
    const engine::Transform* aim = target.get();
    if (!aim) return;
    engine::Transform& self = transform();
    const engine::Vec3 goal = aim->position() + Zoom_offset;
    const float share = std::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f);
    self.setPosition(self.position() + (goal - self.position()) * share);
    self.LookAt(aim->position());
}

}  // namespace game
