/*
 * Places the camera each frame around a look point near a followed transform, turned by a yaw and
 * pitch kept in degrees. LateUpdate passes the look axes to Look, then Place joins the follow
 * transform, the active state's offsets and a sphere cast into one position and rotation.
 * ImmediatePosition uses the same Place without easing, after taking the yaw from the character's
 * facing. Death and respawn events flip m_CharacterDead, which can switch the followed transform,
 * so Unhook must run on the old character before Hook runs on a new one.
 */
#include "game/character/rig/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/Physics.h"
#include "game/character/rig/ControllerHandler.h"
#include "game/character/rig/EventHandler.h"

namespace game::PlayerRig {

using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

KV_REGISTER_COMPONENT(CameraController);

void CameraController::CameraState::Reflect(engine::RecordReflector<CameraState>& r) {
    r.field("m_Name", &CameraState::m_Name)
        .field("m_Offset", &CameraState::m_Offset)
        .field("m_LookOffset", &CameraState::m_LookOffset)
        .field("m_Applied", &CameraState::m_Applied);
}

void CameraController::Reflect(engine::Reflector<CameraController>& r) {
    using C = CameraController;
    r.field("m_Character", &C::m_Character)
        .field("m_Anchor", &C::m_Anchor)
        .field("m_DeathAnchor", &C::m_DeathAnchor)
        .field("m_FadeTransform", &C::m_FadeTransform)
        .field("m_States", &C::m_States)
        .field("m_MoveSmoothing", &C::m_MoveSmoothing)
        .field("m_LookSensitivity", &C::m_LookSensitivity)
        .field("m_MinPitch", &C::m_MinPitch)
        .field("m_MaxPitch", &C::m_MaxPitch)
        .field("m_CollisionRadius", &C::m_CollisionRadius)
        .field("m_CollisionLayers", &C::m_CollisionLayers)
        .field("m_LookXInputName", &C::m_LookXInputName)
        .field("m_LookYInputName", &C::m_LookYInputName)
        .field("m_FadeActive", &C::m_FadeActive)
        .field("m_CharacterDead", &C::m_CharacterDead)
        .field("m_Yaw", &C::m_Yaw)
        .field("m_Pitch", &C::m_Pitch)
        .field("m_Clipped", &C::m_Clipped)
        .property("CurrentState", &C::CurrentStateName)
        .method("ImmediatePosition", &C::ImmediatePosition)
        .method("Deactivate", &C::Deactivate)
        .method("ApplyState", &C::ApplyStateByName)
        .method("RemoveState", &C::RemoveStateByName);
}

// Null until a camera has run Awake or SetCharacter, since each of these makes its own camera the
// main one. It is also null after that camera is destroyed: an earlier camera does not take the
// place back.
CameraController* CameraController::Main() {
    return main_.get();
}

void CameraController::Awake() {
    main_ = engine::Ref<CameraController>(this);
    // Place does nothing without a state, so an empty list gets one with the default offsets.
    if (m_States.empty()) m_States.push_back(CameraState{"Default"});
    if (engine::GameObject* c = m_Character.get()) {
        if (!m_Anchor) m_Anchor = engine::Ref<engine::Transform>(&c->transform());
        Hook(c);
        ImmediatePosition();
    }
}

void CameraController::OnDestroy() {
    Unhook(m_Character.get());
    // Another camera may have become the main one since; only the current holder clears the
    // reference.
    if (main_.get() == this) main_ = {};
}

void CameraController::Hook(engine::GameObject* character) {
    if (!character) return;
    EventHandler::RegisterEvent(character, "OnDeath", this, &CameraController::OnDeath);
    EventHandler::RegisterEvent(character, "OnRespawn", this, &CameraController::OnRespawn);
}

void CameraController::Unhook(engine::GameObject* character) {
    if (!character) return;
    EventHandler::UnregisterEvent(character, "OnDeath", this, &CameraController::OnDeath);
    EventHandler::UnregisterEvent(character, "OnRespawn", this, &CameraController::OnRespawn);
}

void CameraController::SetCharacter(engine::GameObject* character) {
    // Must come before m_Character is overwritten, or the old character would keep its handlers to
    // this camera. The camera is not snapped here: it eases over to the new character in the
    // following frames.
    Unhook(m_Character.get());
    m_Character = engine::Ref<engine::GameObject>(character);
    m_CharacterDead = false;
    m_FadeActive = true;
    main_ = engine::Ref<CameraController>(this);
    if (!character) return;
    m_Anchor = engine::Ref<engine::Transform>(&character->transform());
    Hook(character);
}

// Also turns the view back to the character's facing, dropping the yaw the player had looked to.
// With no character there is no snap, and the next LateUpdate eases towards the anchor.
void CameraController::SetAnchor(engine::Transform* anchor) {
    m_Anchor = engine::Ref<engine::Transform>(anchor);
    ImmediatePosition();
}

void CameraController::ImmediatePosition() {
    engine::GameObject* c = m_Character.get();
    if (!c) return;
    Vec3 f = c->transform().rotation() * math::Forward();
    // Measured from +Z towards +X, so a character facing +X gives atan2(1, 0), a yaw of 90. The
    // pitch stays as it was.
    m_Yaw = std::atan2(f.x, f.z) * math::kRad2Deg;
    Place(0);
}

// Changes each state with that name; an unknown name changes nothing. Several states may be
// applied at once, and ActiveState settles which one counts.
void CameraController::ChangeState(const std::string& stateName, bool apply) {
    for (auto& s : m_States)
        if (s.m_Name == stateName) s.m_Applied = apply;
}

void CameraController::Deactivate() {
    m_FadeActive = false;
    Unhook(m_Character.get());
}

void CameraController::Look(float yawDegrees, float pitchDegrees) {
    // Keeps the yaw between -360 and 360 with its sign: 350 + 20 becomes 10. The pitch does not
    // wrap but stops at its limits, so 65 + 10 gives 70 by default.
    m_Yaw = std::fmod(m_Yaw + yawDegrees, 360.0f);
    m_Pitch = std::clamp(m_Pitch + pitchDegrees, m_MinPitch, m_MaxPitch);
}

Quat CameraController::YawRotation() const {
    return math::AngleAxis(m_Yaw, math::Up());
}

const CameraController::CameraState* CameraController::ActiveState() const {
    const CameraState* active = m_States.empty() ? nullptr : &m_States.front();
    // No early exit, so the last applied state in list order wins: with the second and third both
    // applied, the third is used. The pointer refers into m_States and must not be kept across
    // changes to the list.
    for (const auto& s : m_States)
        if (s.m_Applied) active = &s;
    return active;
}

std::string CameraController::CurrentStateName() const {
    const CameraState* s = ActiveState();
    return s ? s->m_Name : std::string();
}

// The death anchor counts only while the character is dead and one is set; otherwise the normal
// anchor, then the character itself. Null makes Place leave the camera where it is.
engine::Transform* CameraController::FollowTransform() const {
    if (m_CharacterDead && m_DeathAnchor) return m_DeathAnchor.get();
    if (m_Anchor) return m_Anchor.get();
    engine::GameObject* c = m_Character.get();
    return c ? &c->transform() : nullptr;
}

bool CameraController::LookAllowed() const {
    engine::GameObject* c = m_Character.get();
    const ControllerHandler* input = c ? c->GetComponent<ControllerHandler>() : nullptr;
    return !input || input->InputAllowed();
}

void CameraController::LateUpdate() {
    // Blocked input stops only the turning; the camera must still follow a character that moves.
    if (!LookAllowed()) {
        Place(m_MoveSmoothing);
        return;
    }
    float dx = engine::TouchInput::GetAxis(m_LookXInputName);
    float dy = engine::TouchInput::GetAxis(m_LookYInputName);
    // The vertical axis is negated, so a positive value lowers the pitch. At sensitivity 2, an
    // axis value of 0.5 turns the view by 1 degree.
    if (dx != 0 || dy != 0) Look(dx * m_LookSensitivity, -dy * m_LookSensitivity);
    Place(m_MoveSmoothing);
}

void CameraController::Place(float smoothing) {
    engine::Transform* follow = FollowTransform();
    const CameraState* state = ActiveState();
    if (!follow || !state) return;
    Vec3 lookPoint = follow->position() + state->m_LookOffset;
    // Pitch is applied first and yaw second, so the pitch tilts about the camera's own right axis
    // and the view never rolls.
    Quat view = math::AngleAxis(m_Yaw, math::Up()) * math::AngleAxis(m_Pitch, math::Right());
    Vec3 desired = lookPoint + view * state->m_Offset;
    // Wall guard: never leave a wall between the camera and the character.
    Vec3 toCamera = desired - lookPoint;
    float distance = glm::length(toCamera);
    m_Clipped = false;
    // Guards the division below: an offset of almost zero has no direction to cast along.
    if (distance > 1e-3f) {
        engine::RaycastHit hit;
        Vec3 dir = toCamera / distance;
        if (engine::Physics::SphereCast(lookPoint, m_CollisionRadius, dir, hit, distance, m_CollisionLayers,
                                        engine::QueryTriggerInteraction::Ignore)) {
            desired = lookPoint + dir * std::max(0.0f, hit.distance);
            m_Clipped = true;
        }
    }
    Vec3 current = transform().position();
    // A share of the remaining gap: 12 per second at 1/60 s moves the camera a fifth of the way.
    // The clamp stops long frames from overshooting, and a smoothing of 0 gives 1, the full step
    // ImmediatePosition relies on.
    float k = smoothing > 0 ? math::Clamp01(smoothing * engine::Time::deltaTime()) : 1.0f;
    Vec3 next = m_Clipped ? desired : current + (desired - current) * k;  // pulled in at once, eased out
    Vec3 forward = lookPoint - next;
    // Aimed from the eased position, not the desired one, so the look point stays centred while
    // the camera lags. With the camera almost on the look point there is no direction, and the old
    // rotation is kept.
    Quat rotation = glm::length(forward) > 1e-4f ? math::LookRotation(forward) : transform().rotation();
    transform().SetPositionAndRotation(next, rotation);
}

}  // namespace game::PlayerRig
