/*
 * Turns a navigation agent's planned path into movement input for the character controller. Each
 * fixed step takes the direction to the next corner in the body's local space, scales it by the
 * AI's speed and passes it to the controller, then reports the body's position back to the agent.
 * The component links are looked up once, on the first step.
 */
#include "game/character/rig/AIAgent.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshPath.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/npc/CharacterAI.h"

namespace game::PlayerRig {

namespace {
// Below this length the direction to a corner is not worth steering for.
constexpr float kSteerMin = 0.00001F;
}  // namespace

KV_REGISTER_COMPONENT(AIAgent);

void AIAgent::Reflect(engine::Reflector<AIAgent>& r) {
    r.field("m_Target", &AIAgent::m_Target);
}

void AIAgent::SetTarget(engine::GameObject* target) {
    m_Target = target ? engine::Ref<engine::Transform>(&target->transform()) : engine::Ref<engine::Transform>();
}

engine::Transform* AIAgent::Target() const {
    return m_Target.get();
}

void AIAgent::LinkUp() {
    // Set before the lookups, so a missing component is not searched for again on later steps; one
    // added afterwards is not picked up.
    linked_ = true;
    engine::GameObject& go = gameObject();
    agent_ = go.GetComponent<engine::NavMeshAgent>();
    controller_ = go.GetComponent<RigidbodyCharacterController>();
    behaviour_ = go.GetComponent<CharacterAI>();
}

void AIAgent::FixedUpdate() {
    if (!linked_) LinkUp();
    engine::NavMeshAgent* agent = agent_.get();
    RigidbodyCharacterController* controller = controller_.get();
    // The agent moves the body itself while its position updates are on; then there is nothing to bridge.
    if (!agent || !agent->enabled() || agent->updatePosition) return;
    if (!controller || !controller->enabled()) return;
    engine::Transform& t = transform();
    const engine::Vec2 d = SteerAlongPath(*agent);
    const CharacterAI* behaviour = behaviour_.get();
    const float s = behaviour ? behaviour->Speed : 1.0F;
    controller->Move(d.x * s, d.y * s, t.rotation());
    // With its own position updates off, the agent has to be told where the body really is, or its
    // plan would part from it.
    agent->setNextPosition(t.position());
}

engine::Vec2 AIAgent::SteerAlongPath(engine::NavMeshAgent& agent) const {
    const bool walking = agent.hasPath() && !agent.pathPending() && agent.remainingDistance() > agent.stoppingDistance;
    if (!walking) return engine::Vec2(0);
    const engine::NavMeshPath& path = agent.path();
    // A path with fewer than two corners steers straight for the destination.
    const engine::Vec3 corner = path.corners.size() > 1 ? path.corners[1] : agent.destination();
    const engine::Vec3 local = transform().InverseTransformPoint(corner);
    const engine::Vec2 xz(local.x, local.z);
    const float length = std::sqrt(xz.x * xz.x + xz.y * xz.y);
    if (length <= kSteerMin) return engine::Vec2(0);
    // Height is dropped before normalizing: a corner at local (3, 1, 4) has length 5 and gives
    // (0.6, 0.8), which a Speed of 2 turns into (1.2, 1.6).
    return xz / length;
}

}  // namespace game::PlayerRig
