/*
 * Turns a camera to its target and moves it part of the way there on every physics step; with no
 * target it stays put.
 */
#include "game/world/CameraLookAtTargetFreeze.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

KV_REGISTER_COMPONENT(CameraLookAtTargetFreeze);

void CameraLookAtTargetFreeze::Reflect(engine::Reflector<CameraLookAtTargetFreeze>& r) {
    using C = CameraLookAtTargetFreeze;
    r.field("target", &C::target).field("speed", &C::speed).field("ZoomTarget", &C::ZoomTarget).field("Zoom_offset",
                                                                                                         &C::Zoom_offset);
}

void CameraLookAtTargetFreeze::FixedUpdate() {
    const engine::Transform* goal = target.get();
    if (!goal) return;
    engine::Transform& t = transform();
    t.LookAt(goal->position());
    // At speed 0.5 and a step of 0.02 s this is 0.01, one hundredth of the remaining distance. The
    // upper clamp keeps a long step from overshooting the goal.
    const float step = std::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f);
    const engine::Vec3 from = t.position();
    t.setPosition(from + (goal->position() + Zoom_offset - from) * step);
}

}  // namespace game
