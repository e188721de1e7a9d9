#include "game/world/Door.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"

namespace game {

KV_REGISTER_COMPONENT(Door);

namespace {

// Spherical interpolation of two vectors: the direction turns by the share t of the angle between
// them and the length goes linearly. Vectors too short or opposite to have a turn are mixed.
engine::Vec3 SlerpVectors(const engine::Vec3& a, const engine::Vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return glm::mix(a, b, t);
    const engine::Vec3 da = a / la;
    const engine::Vec3 db = b / lb;
    const float cosAngle = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const engine::Vec3 across = db - da * cosAngle;
    const float acrossLength = glm::length(across);
    if (acrossLength < 1e-6f) return glm::mix(a, b, t);
    const float turn = std::acos(cosAngle) * t;
    const engine::Vec3 dir = da * std::cos(turn) + (across / acrossLength) * std::sin(turn);
    return dir * (la + (lb - la) * t);
}

}  // namespace

void Door::Reflect(engine::Reflector<Door>& r) {
    r.field("DoorOpenAngle", &Door::DoorOpenAngle)
        .field("smooth", &Door::smooth)
        .field("open", &Door::open)
        .field("trig", &Door::trig)
        .field("defaulRot", &Door::defaulRot)
        .field("openRot", &Door::openRot)
        .field("txt", &Door::txt);
}

void Door::Awake() {
    defaulRot = transform().eulerAngles();
    openRot = defaulRot + engine::Vec3(0, DoorOpenAngle, 0);
}

void Door::ShowPrompt(const char* text) {
    if (engine::Text* label = txt.get()) label->text = text;
}

void Door::Update() {
    const engine::Vec3 target = open ? openRot : defaulRot;
    // A door at rest is left alone, so its volume is not moved in the physics world every frame; it
    // stays at rest until it or a parent moves or it is sent elsewhere, so only then is it measured again.
    const uint32_t pose = transform().changeCount();
    if (!(atRest_ && pose == restPose_ && engine::math::SameBits(target, restTarget_))) {
        const engine::Vec3 now = transform().eulerAngles();
        atRest_ = !(glm::length(now - target) > kRestDegrees);
        if (!atRest_) transform().setEulerAngles(SlerpVectors(now, target, engine::Time::deltaTime() * smooth));
        restPose_ = pose;
        restTarget_ = target;
    }
    if (!trig) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::E)) open = !open;
    ShowPrompt(open ? "Close E" : "Open E");
}

void Door::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) trig = true;
}

void Door::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    trig = false;
    ShowPrompt(" ");
}

}  // namespace game
