/*
 * Keeps a body floating at a set depth below the water surface and steers it with the stick. The
 * trigger callbacks record whether the body is in water and how high the surface is, and the
 * start, stop and movement code reads both through Depth. While active, UpdateMovement replaces
 * the controller's own velocity step, and gravity is off so that it alone sets the height. An
 * active Dive lowers the target depth and ends together with the swim.
 */
#include "game/character/rig/Abilities/Swim.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/Abilities/Dive.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SystemManager.h"
#include "game/world/Trophy.h"
#include "game/world/TrophyManager.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(Swim);

void Swim::Reflect(engine::Reflector<Swim>& r) {
    r.field("m_SwimDepth", &Swim::m_SwimDepth)
        .field("m_SwimSpeed", &Swim::m_SwimSpeed)
        .field("m_BuoyancySpeed", &Swim::m_BuoyancySpeed)
        .field("m_WaterLayer", &Swim::m_WaterLayer)
        .field("m_StateName", &Swim::m_StateName)
        .field("m_InWater", &Swim::m_InWater)
        .field("m_WaterSurface", &Swim::m_WaterSurface);
}

// Positive when the body's origin is below the surface: a surface at 5 and a body at 3.5 give 1.5.
float Swim::Depth() const {
    return m_WaterSurface - transform().position().y;
}

bool Swim::CanStartAbility() {
    return m_InWater && Depth() > m_SwimDepth;
}

// Leaving the water is enough on its own. In water, the body must be grounded and shallower than
// 80% of the swim depth: starting needs more than 1.2, stopping less than 0.96, and the gap keeps
// the ability from flickering near the limit.
bool Swim::CanStopAbility() {
    RigidbodyCharacterController* c = controller();
    return !m_InWater || (c && c->m_Grounded && Depth() < m_SwimDepth * 0.8f);
}

void Swim::AbilityStarted() {
    RigidbodyCharacterController* c = controller();
    if (engine::Rigidbody* rb = c ? c->rigidbody() : nullptr) rb->useGravity = false;
    // CheckGround returns false while swimming, so a true left over from walking has to be cleared
    // here.
    if (c) c->m_Grounded = false;
    if (gameObject().CompareTag("Player")) PlayerStartsSwimming();
}

// The swimming buttons; a swimsuit body swimming outside the school clears its mission.
void Swim::PlayerStartsSwimming() {
    SystemManager* world = SystemManager::Instance();
    if (!world) return;
    world->Touch_ChangeButtonVisible_Swim();
    SystemManager::SwimModeNow = true;
    const std::string& name = gameObject().name();
    // The match is case-sensitive and covers just these two spellings anywhere in the object's
    // name.
    const bool swimsuit = name.find("Swim") != std::string::npos || name.find("swim") != std::string::npos;
    if (!swimsuit || world->m_CharaPlace != SystemManager::PlaceID::SchoolOut) return;
    if (TrophyManager* missions = TrophyManager::Instance()) missions->MissionClear(static_cast<Trophy::ID>(6));
}

void Swim::AbilityStopped() {
    SystemManager::SwimModeNow = false;
    if (gameObject().CompareTag("Player")) SystemManager::SwimModeCancel = true;
    RigidbodyCharacterController* c = controller();
    if (engine::Rigidbody* rb = c ? c->rigidbody() : nullptr) rb->useGravity = true;
    // Forced, so the dive can't refuse through its CanStopAbility and go on without the swim.
    if (Dive* dive = gameObject().GetComponent<Dive>(); dive && dive->m_Active) dive->StopAbility(true);
}

bool Swim::UpdateMovement() {
    RigidbodyCharacterController* c = controller();
    if (!c) return true;
    float depth = m_SwimDepth;
    if (Dive* dive = gameObject().GetComponent<Dive>(); dive && dive->m_Active)
        depth = std::max(depth, dive->m_MinDiveDepth);
    // Only the yaw of the look turns the stick, so looking up or down doesn't change the swimming
    // speed or height.
    float lookYaw = engine::math::EulerAngles(c->m_LookRotation).y;
    engine::Vec3 dir =
        engine::math::AngleAxis(lookYaw, engine::math::Up()) * engine::Vec3(c->m_InputVector.x, 0, c->m_InputVector.y);
    c->m_Velocity.x = dir.x * m_SwimSpeed;
    c->m_Velocity.z = dir.z * m_SwimSpeed;
    float error = Depth() - depth;  // positive: too deep
    // The vertical speed shrinks as the body nears its depth, which avoids bobbing. With the
    // defaults, 0.2 too deep gives 0.8 upwards, and from 0.5 on the speed is capped at 2.
    c->m_Velocity.y = std::clamp(error * 4, -m_BuoyancySpeed, m_BuoyancySpeed);
    return false;
}

std::string_view Swim::GetDestinationState(int layer) const {
    return layer == 0 ? std::string_view(m_StateName) : std::string_view();
}

void Swim::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer() != m_WaterLayer) return;
    m_InWater = true;
    // The surface is the top of the collider's bounds, read once on entry.
    m_WaterSurface = other.bounds().max().y;
}

void Swim::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().layer() == m_WaterLayer) m_InWater = false;
}

}  // namespace game::PlayerRig::Abilities
