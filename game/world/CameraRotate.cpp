/*
 * Orbits a camera around its parent from the look axes. It needs a parent to circle, and without
 * one, or with both axes at zero, the pose is left untouched.
 */
#include "game/world/CameraRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchInput.h"

namespace game {

KV_REGISTER_COMPONENT(CameraRotate);

void CameraRotate::Reflect(engine::Reflector<CameraRotate>& r) {
    r.field("Zrotate", &CameraRotate::Zrotate);
}

void CameraRotate::FixedUpdate() {
    engine::Transform& self = transform();
    const engine::Transform* pivot = self.parent();
    if (!pivot) return;
    const float x = engine::TouchInput::GetAxis("Mouse X");
    const float y = engine::TouchInput::GetAxis("Mouse Y");
    if (x == 0 && y == 0) return;
    const float step = engine::Time::deltaTime() * kTurnSpeed;
    const engine::Vec3 centre = pivot->position();
    self.RotateAround(centre, engine::math::Up(), x * step);
    // The right axis is read after the turn above, so the tilt follows the new heading. At 0.02 s,
    // full input tilts by 50 * 0.02 = 1 degree.
    self.RotateAround(centre, self.right(), -y * step);
    if (Zrotate) return;
    const engine::Vec3 angles = self.localEulerAngles();
    self.setLocalEulerAngles({angles.x, angles.y, 0});
}

}  // namespace game
