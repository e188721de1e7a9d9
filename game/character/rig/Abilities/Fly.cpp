/*
 * Runs jet pack flight by placing the body itself at each movement step instead of letting gravity
 * and velocity carry it. AbilityAwake caches the sibling components, AbilityStarted ends the
 * height change, jump and fall abilities and switches gravity off, and AbilityStopped switches it
 * back on. In between, UpdateMovement turns stick input into a step along FlightLook, adds the
 * climb while JumpON is set, lets ClearPath shorten it and hands the new position to the
 * controller. Gravity is held in two places, the rigidbody and CharacterAI, and both have to be
 * switched together.
 */
#include "game/character/rig/Abilities/Fly.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/JetPackFire.h"
#include "game/character/JetPackOpenClose.h"
#include "game/character/rig/Abilities/Fall.h"
#include "game/character/rig/Abilities/HeightChange.h"
#include "game/character/rig/Abilities/Jump.h"
#include "game/character/rig/CameraController.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/Localize.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(Fly);

using engine::Vec3;
namespace math = engine::math;

namespace {
constexpr float kSkin = 0.02f;  // kept between the body and what it flies into

// The mask is looked up once, at the first call, and then kept, so both layers have to be defined
// by then.
int SolidMask() {
    static const int mask = static_cast<int>(engine::Layers::GetMask({"Default", "Wall"}));
    return mask;
}
}  // namespace

void Fly::Reflect(engine::Reflector<Fly>& r) {
    r.field("m_JetPackFire", &Fly::m_JetPackFire)
        .field("m_JetPack", &Fly::m_JetPack)
        .field("jetpackTrm", &Fly::jetpackTrm)
        .field("m_FlySpeed", &Fly::m_FlySpeed)
        .field("m_Flying", &Fly::m_Flying)
        .field("JumpON", &Fly::JumpON)
        .field("Flied", &Fly::Flied)
        .method("Jump", &Fly::Jump)
        .method("JumpOFF", &Fly::JumpOFF)
        .method("OnAnimatorStartFly", &Fly::OnAnimatorStartFly);
}

// A null pack clears jetpackTrm too, so the transform does not go on pointing at the former pack.
void Fly::SetJetPack(JetPackFireN::JetPackFire* fire, JetPackOpenClose* pack) {
    m_JetPackFire = engine::Ref<JetPackFireN::JetPackFire>(fire);
    m_JetPack = engine::Ref<JetPackOpenClose>(pack);
    jetpackTrm = engine::Ref<engine::Transform>(pack ? &pack->transform() : nullptr);
}

void Fly::AbilityAwake() {
    engine::GameObject& go = gameObject();
    cAI = engine::Ref<CharacterAI>(go.GetComponent<CharacterAI>());
    body_ = engine::Ref<engine::Rigidbody>(go.GetComponent<engine::Rigidbody>());
    heightChange_ = engine::Ref<HeightChange>(go.GetComponent<HeightChange>());
    jump_ = engine::Ref<Abilities::Jump>(go.GetComponent<Abilities::Jump>());
    fall_ = engine::Ref<Fall>(go.GetComponent<Fall>());
    if (JetPackOpenClose* pack = m_JetPack.get()) jetpackTrm = engine::Ref<engine::Transform>(&pack->transform());
}

void Fly::AbilityStarted() {
    RigidbodyCharacterController* c = controller();
    if (c) {
        c->TryStopAbility(heightChange_.get());
        c->TryStopAbility(jump_.get());
        c->TryStopAbility(fall_.get());
    }
    m_Flying = true;
    if (engine::Rigidbody* rb = body_.get()) rb->useGravity = false;
    // AbilityStopped unregisters with the same four arguments; change both calls together, or the
    // handler stays registered after the flight.
    EventHandler::RegisterEvent(&gameObject(), "OnAnimatorStartFly", this, &Fly::OnAnimatorStartFly);
    StartFlames();
    if (SystemManager* world = SystemManager::Instance()) {
        world->CameraStateReset();
        // The hint appears only while Flied is still false. Without a Localize instance the key
        // itself serves as the text.
        if (!Flied) {
            Flied = true;
            const Localize* texts = Localize::Instance();
            const std::string key = "JUMPボタン長押し：上昇する";
            world->MessageAdd(texts ? texts->FindKey(key) : key);
        }
    }
    Flied = true;
    if (CharacterAI* ai = cAI.get()) ai->UseGravity = false;
}

// Without a pack the flames show at once; with one they wait until it has opened.
void Fly::StartFlames() {
    JetPackOpenClose* pack = m_JetPack.get();
    if (!pack) {
        if (JetPackFireN::JetPackFire* fire = m_JetPackFire.get()) fire->AnimeStart();
        return;
    }
    pack->gameObject().SetActive(true);
    pack->OpenStart();
}

void Fly::AbilityStopped() {
    m_Flying = false;
    if (engine::Rigidbody* rb = body_.get()) rb->useGravity = true;
    if (CharacterAI* ai = cAI.get()) ai->UseGravity = true;
    EventHandler::UnregisterEvent(&gameObject(), "OnAnimatorStartFly", this, &Fly::OnAnimatorStartFly);
    // Left set, this flag would make the next flight climb from its first step without a new
    // press.
    JumpON = false;
    if (JetPackFireN::JetPackFire* fire = m_JetPackFire.get()) fire->AnimeStop();
}

void Fly::OnAnimatorStartFly() {
    engine::Rigidbody* rb = body_.get();
    if (!rb) return;
    Vec3 v = rb->velocity();
    // Cancels a fall but keeps a rise: -4 becomes 0 and 2 stays 2, with the sideways speed
    // untouched.
    v.y = std::max(v.y, 0.0f);
    rb->setVelocity(v);
}

bool Fly::CheckGround() {
    // Moves the fall's start height along with the body, so a height from earlier in the flight
    // does not linger there.
    if (RigidbodyCharacterController* c = controller()) c->m_FallStartHeight = transform().position().y;
    return false;
}

// The way the player's camera looks, pitch included (the controller's look keeps only the yaw);
// a body without the camera flies level along its look.
engine::Quat Fly::FlightLook() const {
    const RigidbodyCharacterController* c = controller();
    const CameraController* cam = CameraController::Main();
    // Pitch is applied first and yaw second, which tilts the view about the camera's own right
    // axis whatever the heading.
    if (cam && cam->Character() == &gameObject())
        return math::AngleAxis(cam->m_Yaw, math::Up()) * math::AngleAxis(cam->m_Pitch, math::Right());
    return c ? c->m_LookRotation : engine::Quat(1, 0, 0, 0);
}

bool Fly::WallAhead() const {
    const engine::Transform& t = transform();
    // The ray leaves from one unit above the body's position and follows its facing, not the
    // direction of flight.
    return engine::Physics::Raycast(t.position() + math::Up(), t.forward(), kWallRay, SolidMask(),
                                    engine::QueryTriggerInteraction::Ignore);
}

// The part of the step the body can take: its capsule swept along the step stops short of floors,
// roofs, terrain and walls (the forward ray alone would let it sink through the ground).
Vec3 Fly::ClearPath(const Vec3& from, const Vec3& step) const {
    const float length = glm::length(step);
    // A step this short has no usable direction, and dividing by its length below could divide by
    // zero.
    if (length < 1e-6f) return step;
    const RigidbodyCharacterController* c = controller();
    const engine::CapsuleCollider* capsule = c ? c->m_CapsuleCollider.get() : nullptr;
    const float radius = capsule ? capsule->radius : 0.3f;
    const float height = capsule ? capsule->height : 1.6f;
    const Vec3 dir = step / length;
    const Vec3 bottom = from + math::Up() * radius;
    // These are the centres of the capsule's end spheres: with radius 0.3 and height 1.6 they lie
    // 0.3 and 1.3 above the position. The max keeps the top from sinking below the bottom on a
    // squat capsule.
    const Vec3 top = from + math::Up() * std::max(radius, height - radius);
    float allowed = length;
    engine::RaycastHit hit;
    for (const Vec3& origin : {bottom, top}) {
        // The cast reaches kSkin past the step so that a surface just beyond it still counts. For
        // a step of 0.06 and a hit at 0.07, 0.05 is allowed; a hit nearer than 0.02 allows
        // nothing. The nearer of the two hits decides.
        if (engine::Physics::SphereCast(origin, radius * 0.95f, dir, hit, length + kSkin, SolidMask(),
                                        engine::QueryTriggerInteraction::Ignore))
            allowed = std::min(allowed, std::max(0.0f, hit.distance - kSkin));
    }
    return dir * allowed;
}

bool Fly::UpdateMovement() {
    RigidbodyCharacterController* c = controller();
    if (!c) return true;
    // A wall in front drops the whole step, climbing included, until the body turns away.
    if (WallAhead()) return false;
    const float dt = engine::Time::fixedDeltaTime();
    Vec3 input(c->m_InputVector.x * m_FlySpeed, 0, c->m_InputVector.y * m_FlySpeed);
    const Vec3 along = FlightLook() * input;
    // Stick speed is scaled by the step time, while the root motion and the climb are already
    // distances per step and must not be scaled again.
    Vec3 step(along.x * dt, along.y * dt + c->m_RootMotionForce.y, along.z * dt);
    if (JumpON) step.y += kClimbPerStep;
    const Vec3 from = transform().position();
    step = ClearPath(from, step);
    c->SetPosition(from + step);
    c->m_Velocity = Vec3(0);
    c->m_RootMotionForce = Vec3(0);
    // Tested on the shortened step, so a blocked body counts as hovering too. At speed 3 and a
    // step of 0.02 s, full stick gives 0.06 and is flight, while a tenth of it gives 0.006 and is
    // hovering. The state check below keeps the weak loop from being restarted at every step.
    const bool hovering =
        std::abs(step.x) < kHoverLimit && std::abs(step.y) < kHoverLimit && std::abs(step.z) < kHoverLimit;
    JetPackFireN::JetPackFire* fire = m_JetPackFire.get();
    if (fire && hovering && fire->state != JetPackFireN::JetPackFire::state_Weak) fire->AnimeWeekLoop();
    return false;
}

std::string_view Fly::GetDestinationState(int layer) const {
    return layer == 0 ? std::string_view("Fly.Fly Start") : std::string_view();
}

}  // namespace game::PlayerRig::Abilities
