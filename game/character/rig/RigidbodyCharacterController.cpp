/*
 * Drives a character's rigidbody one physics step at a time. Move takes the body's velocity into
 * m_Velocity, lets the abilities run, then passes that shared value through the ground check, the
 * movement and the step climb before writing it back. Active abilities can veto single steps or
 * block the whole rest of a Move. FindLinks has to run first, since it gathers the body, the
 * capsule and the ability list the other methods use. Death switches the controller off until the
 * respawn event arrives.
 */
#include "game/character/rig/RigidbodyCharacterController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/Abilities/Fall.h"
#include "game/character/rig/Abilities/Fly.h"
#include "game/character/rig/Abilities/Generic.h"
#include "game/character/rig/Abilities/GenericAnime.h"
#include "game/character/rig/Ability.h"
#include "game/character/rig/AnimatorMonitor.h"
#include "game/character/rig/ControllerHandler.h"
#include "game/character/rig/EventHandler.h"

namespace game::PlayerRig {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

KV_REGISTER_COMPONENT(RigidbodyCharacterController);
KV_ENUM(game::PlayerRig::RigidbodyCharacterController::MaterialKind, "None", "GroundIdle", "GroundMoving", "Step",
        "Slope", "Air");

void RigidbodyCharacterController::Reflect(engine::Reflector<RigidbodyCharacterController>& r) {
    using C = RigidbodyCharacterController;
    // The cast on TryStopAllAbilities picks the overload without arguments; the other one takes
    // the forced flag.
    r.field("m_RotationSpeed", &C::m_RotationSpeed)
        .field("m_AimRotationSpeed", &C::m_AimRotationSpeed)
        .field("m_GroundSpeed", &C::m_GroundSpeed)
        .field("m_GroundDampening", &C::m_GroundDampening)
        .field("m_AirSpeed", &C::m_AirSpeed)
        .field("m_AirDampening", &C::m_AirDampening)
        .field("m_StepHeight", &C::m_StepHeight)
        .field("m_StepSpeed", &C::m_StepSpeed)
        .field("m_SlopeLimit", &C::m_SlopeLimit)
        .field("m_SkinWidth", &C::m_SkinWidth)
        .field("m_GroundSnapDistance", &C::m_GroundSnapDistance)
        .field("m_JumpGroundGrace", &C::m_JumpGroundGrace)
        .field("m_GroundLayers", &C::m_GroundLayers)
        .field("m_GroundedIdleFrictionMaterial", &C::m_GroundedIdleFrictionMaterial)
        .field("m_GroundedMovingFrictionMaterial", &C::m_GroundedMovingFrictionMaterial)
        .field("m_StepFrictionMaterial", &C::m_StepFrictionMaterial)
        .field("m_SlopeFrictionMaterial", &C::m_SlopeFrictionMaterial)
        .field("m_AirFrictionMaterial", &C::m_AirFrictionMaterial)
        .field("m_CapsuleCollider", &C::m_CapsuleCollider)
        .field("m_LinkedColliders", &C::m_LinkedColliders)
        .field("m_Abilities", &C::m_Abilities)
        .field("m_RagdollGenerater", &C::m_RagdollGenerater)
        .field("m_Fly", &C::m_Fly)
        .field("m_Fall", &C::m_Fall)
        .field("Aim2", &C::Aim2)
        .field("m_Grounded", &C::m_Grounded)
        .field("m_Moving", &C::m_Moving)
        .field("m_Aim", &C::m_Aim)
        .field("m_Velocity", &C::m_Velocity)
        .field("m_InputVector", &C::m_InputVector)
        .field("m_PrevYaw", &C::m_PrevYaw)
        .field("m_ColliderMaterial", &C::m_ColliderMaterial)
        .field("m_StepCount", &C::m_StepCount)
        .property("ActiveAbilities", &C::ActiveAbilityNames)
        .method("StopMovement", &C::StopMovement)
        .method("SetPhysicMaterialMaxFriction", &C::SetPhysicMaterialMaxFriction)
        .method("SetPhysicMaterialFrictionless", &C::SetPhysicMaterialFrictionless)
        .method("SetAim", &C::SetAim)
        .method("TryStopGenericAnime", &C::TryStopGenericAnime)
        .method("TryStopAllGeneric", &C::TryStopAllGeneric)
        .method("TryStopAllAbilities", static_cast<void (C::*)()>(&C::TryStopAllAbilities));
}

// Links come first, so the abilities are set up before the body is turned upright. Only the death
// event is registered here; OnDeath adds the respawn event when it is needed.
void RigidbodyCharacterController::Awake() {
    FindLinks();
    // Only the yaw counts: the body stands upright whatever the scene said.
    float yaw = Yaw();
    transform().setRotation(math::AngleAxis(yaw, math::Up()));
    m_PrevYaw = yaw;
    IgnoreOwnColliders();
    EventHandler::RegisterEvent(&gameObject(), "OnDeath", this, &RigidbodyCharacterController::OnDeath);
}

void RigidbodyCharacterController::Start() {
    for (const auto& ref : m_Abilities)
        if (Ability* a = ref.get()) a->AbilityFirstFrame();
}

// Both events are removed whatever the state, because a character destroyed while dead still
// listens for its respawn.
void RigidbodyCharacterController::OnDestroy() {
    EventHandler::UnregisterEvent(&gameObject(), "OnDeath", this, &RigidbodyCharacterController::OnDeath);
    EventHandler::UnregisterEvent(&gameObject(), "OnRespawn", this, &RigidbodyCharacterController::OnRespawn);
}

void RigidbodyCharacterController::FindLinks() {
    if (linked_) return;
    // Set before the work, so a call that comes back here from an ability's AbilityAwake returns
    // at once.
    linked_ = true;
    engine::GameObject& go = gameObject();
    rigidbody_ = engine::Ref<engine::Rigidbody>(go.GetComponent<engine::Rigidbody>());
    // A collider already set in the field wins over the one found on the object.
    if (!m_CapsuleCollider)
        m_CapsuleCollider = engine::Ref<engine::CapsuleCollider>(go.GetComponent<engine::CapsuleCollider>());
    // The untouched size is kept as the base from which UpdateCollider works out every later
    // height.
    if (auto* capsule = m_CapsuleCollider.get()) {
        baseCapsuleHeight_ = capsule->height;
        baseCapsuleCenter_ = capsule->center;
    }
    // The object itself is searched first, then its children, for models that hang below the
    // controller.
    AnimatorMonitor* monitor = go.GetComponent<AnimatorMonitor>();
    if (!monitor) monitor = go.GetComponentInChildren<AnimatorMonitor>();
    monitor_ = engine::Ref<AnimatorMonitor>(monitor);
    input_ = engine::Ref<ControllerHandler>(go.GetComponent<ControllerHandler>());
    if (!m_RagdollGenerater) m_RagdollGenerater = engine::Ref<RagdollGenerater>(go.GetComponent<RagdollGenerater>());
    // A list that was filled in beforehand keeps its order; only an empty one is built from the
    // components.
    if (m_Abilities.empty()) {
        std::vector<Ability*> found;
        go.GetComponents<Ability>(found);
        for (Ability* a : found) m_Abilities.emplace_back(a);
    }
    // The place in the list is the priority: TryStartAbility lets a lower index hold its ground
    // against a higher one.
    for (size_t i = 0; i < m_Abilities.size(); ++i)
        if (Ability* a = m_Abilities[i].get()) a->m_Index = static_cast<int>(i);
    m_Fly = engine::Ref<Abilities::Fly>(GetAbility<Abilities::Fly>());
    m_Fall = engine::Ref<Abilities::Fall>(GetAbility<Abilities::Fall>());
    // Added to the flags already set. Physics no longer turns the body, so its heading comes from
    // the rotation code here.
    if (auto* rb = rigidbody_.get()) rb->constraints = rb->constraints | engine::RigidbodyConstraints::FreezeRotation;
    // Last, so that the abilities find the links, the base capsule and all indices in place.
    for (const auto& ref : m_Abilities)
        if (Ability* a = ref.get()) a->AbilityAwake();
}

// Covers each pair once, as j starts after i: 4 colliders give 6 calls. Without this the
// character's own parts would push against each other.
void RigidbodyCharacterController::IgnoreOwnColliders() {
    std::vector<engine::Collider*> own;
    gameObject().GetComponentsInChildren<engine::Collider>(own, true);
    for (size_t i = 0; i < own.size(); ++i)
        for (size_t j = i + 1; j < own.size(); ++j) engine::Physics::IgnoreCollision(*own[i], *own[j], true);
}

engine::Rigidbody* RigidbodyCharacterController::rigidbody() const {
    return rigidbody_.get();
}

AnimatorMonitor* RigidbodyCharacterController::animatorMonitor() const {
    // Tries again while the link is empty, which picks up a monitor added later to this object.
    // Unlike FindLinks it does not search the children, and the result may still be null.
    if (!monitor_) monitor_ = engine::Ref<AnimatorMonitor>(gameObject().GetComponent<AnimatorMonitor>());
    return monitor_.get();
}

// Heading in degrees from -180 to 180: 0 along +Z, 90 along +X. Facing straight up or down leaves
// no direction on the ground plane, and the answer is then 0.
float RigidbodyCharacterController::Yaw() const {
    Vec3 f = transform().rotation() * math::Forward();
    if (std::abs(f.x) < 1e-6f && std::abs(f.z) < 1e-6f) return 0;
    return std::atan2(f.x, f.z) * math::kRad2Deg;
}

// ---------------------------------------------------------------------------------------------
// The movement step

void RigidbodyCharacterController::Move(float horizontal, float forward, const Quat& lookRotation) {
    if (!enabled()) return;
    engine::Rigidbody* rb = rigidbody_.get();
    if (!rb) return;
    ++m_StepCount;
    // Starts from what physics made of the body, so gravity and collisions since the last step
    // carry over.
    m_Velocity = rb->velocity();
    Vec2 input(horizontal, forward);
    float len = glm::length(input);
    // Only inputs longer than 1 are shortened, so diagonals are no faster: (1, 1) becomes about
    // (0.71, 0.71), while (0.3, 0.4) keeps its length of 0.5 for slow walking.
    m_InputVector = len > 1 ? input / len : input;
    m_LookRotation = lookRotation;

    bool blocked = false;
    RunAbilities(blocked);
    // enabled() is asked again because an ability may have switched the controller off. On this
    // way out m_Velocity is not written back, so the body keeps the velocity it has.
    if (blocked || !enabled()) return;

    float dt = engine::Time::fixedDeltaTime();
    // The order matters: the ground check decides between ground and air movement, and the
    // material is chosen before the movement so that ClimbStep can still replace it. A vetoed
    // check leaves m_Grounded or m_Moving at its last value.
    if (AbilitiesAllow(&Ability::CheckGround)) CheckGround();
    if (AbilitiesAllow(&Ability::CheckMovement)) m_Moving = glm::length(m_InputVector) > 0.01f;
    ChoosePhysicMaterial();
    if (AbilitiesAllow(&Ability::UpdateMovement)) UpdateMovement(dt);
    if (AbilitiesAllow(&Ability::UpdateRotation)) UpdateRotation(dt);
    UpdateAnimator();
    UpdateCollider();
    rb->setVelocity(m_Velocity);
}

void RigidbodyCharacterController::RunAbilities(bool& blocked) {
    // By index: an ability may start or stop others while it runs.
    for (size_t i = 0; i < m_Abilities.size(); ++i) {
        // Starting and stopping come before the ability's own Move, so one that starts now already
        // runs in this step and one that stops now does not.
        Ability* a = m_Abilities[i].get();
        if (!a || !a->enabled()) continue;
        if (!a->m_Active) {
            if (a->m_StartType == Ability::AbilityStartType::Automatic) TryStartAbility(a);
        } else if (a->m_StopType == Ability::AbilityStopType::Automatic) {
            TryStopAbility(a);
        }
        // Blocking does not end the loop: the abilities further down still get their turn.
        if (a->m_Active && !a->Move()) blocked = true;
    }
}

// Asks the active abilities about one step of Move, given as a member pointer. The first refusal
// settles it, and the abilities after it are not asked. With none active the answer is true.
bool RigidbodyCharacterController::AbilitiesAllow(bool (Ability::*step)()) {
    for (const auto& ref : m_Abilities) {
        Ability* a = ref.get();
        if (a && a->m_Active && !(a->*step)()) return false;
    }
    return true;
}

void RigidbodyCharacterController::CheckGround() {
    bool wasGrounded = m_Grounded;
    float y = transform().position().y;
    // After LeaveGround the probe is skipped for a while; otherwise the ground still within reach
    // would catch a jump in its first step.
    if (groundGraceLeft_ > 0) {
        groundGraceLeft_ -= engine::Time::fixedDeltaTime();
        m_Grounded = false;
    } else {
        const engine::CapsuleCollider* capsule = m_CapsuleCollider.get();
        float radius = capsule ? capsule->radius : 0.3f;
        float height = capsule ? capsule->height : 1.6f;
        Vec3 center = transform().TransformPoint(capsule ? capsule->center : Vec3(0, height * 0.5f, 0));
        // Centre of the capsule's lower round end. With the fallback sizes, height 1.6 and radius
        // 0.3, it lies 0.8 - 0.5 = 0.3 above the feet. The max covers a capsule no taller than its
        // own width.
        Vec3 bottom = center - math::Up() * std::max(0.0f, height * 0.5f - radius);
        // The probe is a tenth thinner than the capsule, so it starts clear of the ground it
        // stands on: radius 0.3 gives 0.27 and a gap of 0.03.
        float castRadius = radius * 0.9f;
        float gap = radius - castRadius;
        // The longer reach for snapping is only for a body that stood last step and is not rising
        // faster than 0.5; others must come within the skin width to land.
        float reach = gap + m_SkinWidth + (wasGrounded && m_Velocity.y <= 0.5f ? m_GroundSnapDistance : 0);
        // A ray under the middle first (cheap); the sphere only where the ray finds nothing under a
        // body that stood last step, so it keeps standing on edges and steps.
        engine::RaycastHit hit;
        // The ray starts at the sphere's centre, so it is longer by the sphere's radius to reach
        // equally deep. On flat ground with radius 0.3 it hits at 0.3, and taking off 0.27 leaves
        // 0.03, exactly the gap.
        bool hitSomething = engine::Physics::Raycast(bottom, -math::Up(), hit, reach + castRadius, m_GroundLayers,
                                                     engine::QueryTriggerInteraction::Ignore);
        if (hitSomething) {
            hit.distance -= castRadius;  // measured as if the sphere had been swept
        } else if (wasGrounded) {
            hitSomething = engine::Physics::SphereCast(bottom, castRadius, -math::Up(), hit, reach, m_GroundLayers,
                                                       engine::QueryTriggerInteraction::Ignore);
        }
        // A hit on the character's own body is no ground, or it could stand on itself.
        bool ownBody = hitSomething && hit.rigidbody && hit.rigidbody.get() == rigidbody_.get();
        // The small allowance keeps rounding from rejecting a slope right at the limit.
        bool walkable = hitSomething && !ownBody && math::Angle(hit.normal, math::Up()) <= m_SlopeLimit + 0.01f;
        m_Grounded = walkable;
        m_GroundNormal = walkable ? hit.normal : math::Up();
        // Snap down over small drops instead of hopping off each one.
        float dt = engine::Time::fixedDeltaTime();
        // The speed closes the whole distance in one step: a hit at 0.13 with a gap of 0.03 and a
        // step of 0.02 seconds gives -5. A body already falling faster keeps its speed.
        if (walkable && hit.distance > gap + m_SkinWidth && m_Velocity.y <= 0)
            m_Velocity.y = std::min(m_Velocity.y, -(hit.distance - gap) / dt);
    }
    // The drop is measured from the highest point since leaving the ground: rising from 0 to 2 and
    // landing at 0.5 reports 1.5.
    if (wasGrounded && !m_Grounded) m_FallStartHeight = y;
    if (!m_Grounded) m_FallStartHeight = std::max(m_FallStartHeight, y);
    if (!wasGrounded && m_Grounded) {
        float height = m_FallStartHeight - y;
        EventHandler::ExecuteEvent(&gameObject(), "OnControllerLand", height);
    }
}

// Works out the yaw and world direction once for the movement and the rotation of a step, which
// both ask for them. The reference points into the cache, so a later call with other input changes
// what it shows.
const RigidbodyCharacterController::LookedInput& RigidbodyCharacterController::LookAndInput() {
    // Compared by their bits: the same bits give the same yaw and direction, whatever their sign of zero.
    const bool same =
        looked_.valid && math::SameBits(looked_.look, m_LookRotation) && math::SameBits(looked_.input, m_InputVector);
    if (same) return looked_;
    looked_.look = m_LookRotation;
    looked_.input = m_InputVector;
    looked_.yaw = math::EulerAngles(m_LookRotation).y;
    // Only the look's yaw turns the input, so looking up or down does not slow the walk. Input (0,
    // 1) with a yaw of 90 gives +X.
    looked_.direction = math::AngleAxis(looked_.yaw, math::Up()) * Vec3(m_InputVector.x, 0, m_InputVector.y);
    looked_.valid = true;
    return looked_;
}

void RigidbodyCharacterController::UpdateMovement(float dt) {
    const Vec3 direction = LookAndInput().direction;
    float multiplier = 1;
    // Multipliers of active abilities combine: 0.5 and 1.5 together give 0.75.
    for (const auto& ref : m_Abilities)
        if (Ability* a = ref.get(); a && a->m_Active) multiplier *= a->m_SpeedMultiplier;
    if (m_Grounded) {
        Vec3 target = direction * (m_GroundSpeed * multiplier);
        // Taking out the part along the normal tilts the target into the slope: it points down
        // when walking downhill and stays level on flat ground.
        target -= m_GroundNormal * glm::dot(target, m_GroundNormal);  // along the slope
        // The share of the difference closed in this step. Dampening 10 at 0.02 seconds gives 0.2,
        // so from rest towards 4 the speed goes to 0.8, then 1.44. The clamp prevents overshooting
        // on long steps.
        float k = math::Clamp01(m_GroundDampening * dt);
        m_Velocity.x += (target.x - m_Velocity.x) * k;
        m_Velocity.z += (target.z - m_Velocity.z) * k;
        // Downhill, the body is pulled down with the slope instead of running off it.
        if (m_Moving) m_Velocity.y = std::min(m_Velocity.y, target.y);
        // On the ground no upward speed survives this line. ClimbStep has to come after it, or its
        // lift would be wiped out.
        m_Velocity.y = std::min(m_Velocity.y, 0.0f);
        if (m_Moving) ClimbStep(direction);
        return;
    }
    // Without input the body keeps its sideways speed in the air. The vertical speed is left alone
    // throughout this branch.
    if (!m_Moving) return;
    Vec3 target = direction * (m_AirSpeed * multiplier);
    float k = math::Clamp01(m_AirDampening * dt);
    m_Velocity.x += (target.x - m_Velocity.x) * k;
    m_Velocity.z += (target.z - m_Velocity.z) * k;
}

// Tells a step from a wall with two forward rays: the one near the feet must hit and the one just
// above m_StepHeight must miss. With m_StepHeight at 0.35, a ledge 0.3 high stops the low ray but
// not the high one at 0.37, so the body is lifted.
void RigidbodyCharacterController::ClimbStep(const Vec3& direction) {
    float len = glm::length(direction);
    if (len < 1e-4f) return;
    Vec3 dir = direction / len;
    const engine::CapsuleCollider* capsule = m_CapsuleCollider.get();
    float radius = capsule ? capsule->radius : 0.3f;
    Vec3 feet = transform().position();
    float reach = radius + 0.15f;
    engine::RaycastHit low;
    if (!engine::Physics::Raycast(feet + math::Up() * 0.05f, dir, low, reach, m_GroundLayers,
                                  engine::QueryTriggerInteraction::Ignore))
        return;
    if (math::Angle(low.normal, math::Up()) <= m_SlopeLimit) return;  // a slope, not a step
    if (engine::Physics::Raycast(feet + math::Up() * (m_StepHeight + 0.02f), dir, reach, m_GroundLayers,
                                 engine::QueryTriggerInteraction::Ignore))
        return;  // a wall
    // Lifts at least at step speed without slowing a body that already rises faster. The step
    // material replaces the moving one chosen earlier in the same Move.
    m_Velocity.y = std::max(m_Velocity.y, m_StepSpeed);
    ApplyMaterial(MaterialKind::Step);
}

void RigidbodyCharacterController::UpdateRotation(float dt) {
    float targetYaw = 0;
    // Aiming faces the look direction even at rest; otherwise the body faces where it walks.
    // Standing still without aim keeps the heading.
    if (m_Aim || Aim2) {
        targetYaw = LookAndInput().yaw;
    } else if (m_Moving) {
        const Vec3 d = LookAndInput().direction;
        targetYaw = std::atan2(d.x, d.z) * math::kRad2Deg;
    } else {
        return;
    }
    float speed = (m_Aim || Aim2) ? m_AimRotationSpeed : m_RotationSpeed;
    Quat current = transform().rotation();
    Quat target = math::AngleAxis(targetYaw, math::Up());
    // Turns by a share of the remaining angle, so the turn slows towards its end: speed 8 at 0.02
    // seconds gives 0.16, which is 14.4 of 90 degrees. Slerp takes the shorter way round, so 350
    // to 10 passes through 0.
    Quat next = glm::slerp(current, target, math::Clamp01(speed * dt));
    transform().setRotation(next);
    m_PrevYaw = Yaw();
}

void RigidbodyCharacterController::UpdateAnimator() {
    AnimatorMonitor* monitor = animatorMonitor();
    if (!monitor) return;
    Quat inverse = glm::inverse(transform().rotation());
    // The velocity is seen from the body's own heading, already turned in this step. Facing +X and
    // moving along +X at full ground speed gives forward 1 and horizontal 0.
    Vec3 local = inverse * Vec3(m_Velocity.x, 0, m_Velocity.z);
    // A ground speed of zero would divide by zero, so the raw velocity is passed on then.
    float scale = m_GroundSpeed > 0 ? 1.0f / m_GroundSpeed : 1.0f;
    monitor->SetHorizontalInputValue(local.x * scale);
    monitor->SetForwardInputValue(local.z * scale);
    monitor->SetMoving(m_Moving);
    monitor->SetAiming(m_Aim || Aim2);
}

void RigidbodyCharacterController::UpdateCollider() {
    engine::CapsuleCollider* capsule = m_CapsuleCollider.get();
    if (!capsule) return;
    float adjustment = 0;
    for (const auto& ref : m_Abilities)
        if (Ability* a = ref.get(); a && a->m_Active) adjustment += a->GetColliderHeightAdjustment();
    // The capsule is touched only when the sum of adjustments changes.
    if (adjustment == appliedHeightAdjustment_) return;
    appliedHeightAdjustment_ = adjustment;
    // Computed from the base height, so repeated changes never add up, and kept at least as tall
    // as the capsule is wide.
    float height = std::max(capsule->radius * 2, baseCapsuleHeight_ + adjustment);
    capsule->height = height;
    // Moves the centre by half the change so the feet stay put: base height 1.6 with centre 0.8
    // and an adjustment of -0.4 gives height 1.2 and centre 0.6.
    capsule->center = baseCapsuleCenter_ + math::Up() * ((height - baseCapsuleHeight_) * 0.5f);
}

// ---------------------------------------------------------------------------------------------
// Physic materials

bool RigidbodyCharacterController::FlyActive() const {
    const Ability* fly = m_Fly.get();
    return fly && fly->m_Active;
}

void RigidbodyCharacterController::ChoosePhysicMaterial() {
    if (!m_Grounded) {
        ApplyMaterial(MaterialKind::Air);
        return;
    }
    if (m_Moving) {
        ApplyMaterial(MaterialKind::GroundMoving);
        return;
    }
    // A hovering jet-pack flyer keeps sliding: its material stays as it was.
    if (FlyActive()) return;
    ApplyMaterial(MaterialKind::GroundIdle);
}

void RigidbodyCharacterController::ApplyMaterial(MaterialKind kind) {
    // Makes the call in every step cheap. It also means that a material edited while its kind is
    // in use reaches the colliders only after another kind was applied.
    if (kind == m_ColliderMaterial) return;
    const engine::PhysicMaterial* m = nullptr;
    switch (kind) {
        case MaterialKind::GroundIdle:
            m = &m_GroundedIdleFrictionMaterial;
            break;
        case MaterialKind::GroundMoving:
            m = &m_GroundedMovingFrictionMaterial;
            break;
        case MaterialKind::Step:
            m = &m_StepFrictionMaterial;
            break;
        case MaterialKind::Slope:
            m = &m_SlopeFrictionMaterial;
            break;
        case MaterialKind::Air:
            m = &m_AirFrictionMaterial;
            break;
        case MaterialKind::None:
            return;
    }
    m_ColliderMaterial = kind;
    if (auto* capsule = m_CapsuleCollider.get()) capsule->SetMaterial(*m);
    for (const auto& ref : m_LinkedColliders)
        if (engine::Collider* c = ref.get()) c->SetMaterial(*m);
}

// Holds only until ChoosePhysicMaterial next picks a different kind.
void RigidbodyCharacterController::SetPhysicMaterialMaxFriction() {
    ApplyMaterial(MaterialKind::GroundIdle);
}

void RigidbodyCharacterController::SetPhysicMaterialFrictionless() {
    ApplyMaterial(MaterialKind::GroundMoving);
}

// ---------------------------------------------------------------------------------------------
// Placement

void RigidbodyCharacterController::StopMovement() {
    // Both copies of the velocity are cleared: during a Move, m_Velocity is written back at the
    // end and would undo a stop made on the body alone.
    m_Velocity = Vec3(0);
    m_RootMotionForce = Vec3(0);
    m_RootMotionRotation = Quat(1, 0, 0, 0);
    if (engine::Rigidbody* rb = rigidbody_.get()) {
        rb->setVelocity(Vec3(0));
        rb->setAngularVelocity(Vec3(0));
    }
}

void RigidbodyCharacterController::SetPosition(const Vec3& position) {
    transform().setPosition(position);
}

void RigidbodyCharacterController::SetRotation(const Quat& rotation) {
    transform().setRotation(rotation);
    // A kinematic body is also told through its own call, in addition to the transform.
    if (engine::Rigidbody* rb = rigidbody_.get(); rb && rb->isKinematic) rb->MoveRotation(rotation);
    m_PrevYaw = Yaw();
}

// With m_Grounded cleared here, CheckGround sees no change from standing to falling and does not
// restart the height measurement. It is restarted here, or the peak of an earlier fall would
// count.
void RigidbodyCharacterController::LeaveGround() {
    m_Grounded = false;
    groundGraceLeft_ = m_JumpGroundGrace;
    m_FallStartHeight = transform().position().y;
}

// ---------------------------------------------------------------------------------------------
// Abilities

bool RigidbodyCharacterController::TryStartAbility(Ability* ability, bool forced) {
    // An ability already running is not restarted and yields false. Forcing skips its enabled
    // state, its own start condition and the priority check below.
    if (!ability || ability->m_Active) return false;
    if (!forced && (!ability->enabled() || !ability->CanStartAbility())) return false;
    if (!ability->IsConcurrentAbility()) {
        // One exclusive ability at a time: the earlier in the list keeps its place.
        for (const auto& ref : m_Abilities) {
            Ability* other = ref.get();
            if (!other || other == ability || !other->m_Active || other->IsConcurrentAbility()) continue;
            if (!forced && other->m_Index < ability->m_Index) return false;
        }
        // A second pass, so nothing is stopped until the whole list has agreed. An ability at
        // index 2 is refused while an exclusive one at index 1 runs, but replaces one at index 5.
        for (const auto& ref : m_Abilities) {
            Ability* other = ref.get();
            if (!other || other == ability || !other->m_Active || other->IsConcurrentAbility()) continue;
            other->StopAbility(true);
        }
    }
    ability->StartAbility();
    // Reports what really happened, as StartAbility may leave the ability inactive.
    return ability->m_Active;
}

// True only if the ability was running and has now ended; an unforced stop may leave it active.
bool RigidbodyCharacterController::TryStopAbility(Ability* ability, bool forced) {
    if (!ability || !ability->m_Active) return false;
    ability->StopAbility(forced);
    return !ability->m_Active;
}

void RigidbodyCharacterController::TryStopAllAbilities(bool forced) {
    // Goes from the last ability to the first. The check comes before the decrement takes effect,
    // so the unsigned index runs 2, 1, 0 for three entries and an empty list is skipped.
    for (size_t i = m_Abilities.size(); i-- > 0;)
        if (Ability* a = m_Abilities[i].get(); a && a->m_Active) TryStopAbility(a, forced);
}

Ability* RigidbodyCharacterController::FirstActiveAbility() const {
    for (const auto& ref : m_Abilities)
        if (Ability* a = ref.get(); a && a->m_Active) return a;
    return nullptr;
}

std::string RigidbodyCharacterController::ActiveAbilityNames() const {
    std::string out;
    for (const auto& ref : m_Abilities) {
        Ability* a = ref.get();
        if (!a || !a->m_Active) continue;
        if (!out.empty()) out += ",";
        out += a->type().name();
        // Several Generic abilities share one type name, so their own name follows after a colon.
        if (auto* g = dynamic_cast<Abilities::Generic*>(a)) out += ":" + g->GenericName;
    }
    return out;
}

void RigidbodyCharacterController::TryStartGenericAnime(const std::string& baseState, const std::string& upperState,
                                                        bool canHaveItem, bool canMove, bool autoStop) {
    // Fall is ended by force first, so it cannot hold its place against the animation.
    if (Ability* fall = m_Fall.get(); fall && fall->m_Active) TryStopAbility(fall, true);
    Abilities::GenericAnime* anime = GetAbility<Abilities::GenericAnime>();
    if (!anime) return;
    // TryStartAbility refuses a running ability, so the old animation has to end before it can
    // begin again with new settings.
    if (anime->m_Active) anime->StopAbility(true);
    anime->m_BaseStateName = baseState;
    anime->m_UpperBodyStateName = upperState;
    anime->m_CanHaveItemEquipped = canHaveItem;
    anime->CanMove = canMove;
    anime->m_StopOnStateComplete = autoStop;
    // Not forced: an exclusive ability earlier in the list can still refuse, and Fall and the
    // previous animation have ended by then.
    TryStartAbility(anime);
}

void RigidbodyCharacterController::TryStopGenericAnime() {
    Abilities::GenericAnime* anime = GetAbility<Abilities::GenericAnime>();
    if (anime && anime->m_Active) TryStopAbility(anime);
}

bool RigidbodyCharacterController::TryStartGeneric(std::string_view genericName) {
    for (const auto& ref : m_Abilities) {
        auto* g = dynamic_cast<Abilities::Generic*>(ref.get());
        // The first ability with the name decides, even when its start is refused; later ones of
        // the same name are not tried.
        if (g && g->GenericName == genericName) return TryStartAbility(g);
    }
    return false;
}

void RigidbodyCharacterController::TryStopGeneric(std::string_view genericName) {
    for (const auto& ref : m_Abilities) {
        auto* g = dynamic_cast<Abilities::Generic*>(ref.get());
        // Unlike the start, this reaches every active ability with the name.
        if (g && g->m_Active && g->GenericName == genericName) TryStopAbility(g);
    }
}

void RigidbodyCharacterController::TryStopAllGeneric() {
    for (const auto& ref : m_Abilities) {
        auto* g = dynamic_cast<Abilities::Generic*>(ref.get());
        if (g && g->m_Active) TryStopAbility(g);
    }
}

// ---------------------------------------------------------------------------------------------
// Death and respawn

void RigidbodyCharacterController::OnDeath() {
    // Abilities end while the body and the colliders are still as they were in life.
    TryStopAllAbilities(false);
    StopMovement();
    m_Aim = false;
    Aim2 = false;
    if (auto* capsule = m_CapsuleCollider.get()) capsule->setEnabled(false);
    for (const auto& ref : m_LinkedColliders)
        if (engine::Collider* c = ref.get()) c->setEnabled(false);
    if (engine::Rigidbody* rb = rigidbody_.get()) {
        // Saved before everything is frozen, so OnRespawn can put the former constraints back.
        savedConstraints_ = rb->constraints;
        rb->constraints = engine::RigidbodyConstraints::FreezeAll;
    }
    EventHandler::RegisterEvent(&gameObject(), "OnRespawn", this, &RigidbodyCharacterController::OnRespawn);
    // With the controller off, Move returns early. A death raised by an ability during a Move also
    // ends that Move, through its second enabled() check.
    setEnabled(false);
}

// Undoes OnDeath: colliders on, saved constraints back, controller enabled last. Speeds are
// cleared so the character starts at rest, and the yaw is read again in case it was turned
// meanwhile. Aiming stays off and the stopped abilities are not restarted here.
void RigidbodyCharacterController::OnRespawn() {
    if (auto* capsule = m_CapsuleCollider.get()) capsule->setEnabled(true);
    for (const auto& ref : m_LinkedColliders)
        if (engine::Collider* c = ref.get()) c->setEnabled(true);
    if (engine::Rigidbody* rb = rigidbody_.get()) {
        rb->isKinematic = false;
        rb->setVelocity(Vec3(0));
        rb->constraints = savedConstraints_;
    }
    m_Velocity = Vec3(0);
    m_PrevYaw = Yaw();
    m_RootMotionForce = Vec3(0);
    EventHandler::UnregisterEvent(&gameObject(), "OnRespawn", this, &RigidbodyCharacterController::OnRespawn);
    setEnabled(true);
}

}  // namespace game::PlayerRig
