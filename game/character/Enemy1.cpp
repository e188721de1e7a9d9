/*
 * Sends a navigation agent to its goal at the start, then checks for a moved goal only on two
 * values of the shared frame counter, which spares the agent a path request on each frame.
 */
#include "game/character/Enemy1.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(Enemy1);

void Enemy1::Reflect(engine::Reflector<Enemy1>& r) {
    r.field("player", &Enemy1::player)
        .field("RigidCC", &Enemy1::RigidCC)
        .field("goal", &Enemy1::goal)
        .field("agent", &Enemy1::agent);
}

void Enemy1::Start() {
    engine::NavMeshAgent* a = gameObject().GetComponent<engine::NavMeshAgent>();
    agent = engine::Ref<engine::NavMeshAgent>(a);
    if (a && goal.get()) a->SetDestination(goal->position());
}

void Enemy1::Update() {
    const int slot = SystemManager::FrameCnt;
    if (slot != kRetargetSlotA && slot != kRetargetSlotB) return;
    engine::NavMeshAgent* a = agent.get();
    const engine::Transform* g = goal.get();
    if (!a || !g) return;
    const engine::Vec3 to = g->position() - a->destination();
    // The squared distance is compared, so the limit is 0.001 units: a shift of 0.002 gives 4e-6
    // and re-aims, one of 0.0005 gives 2.5e-7 and does not.
    if (glm::dot(to, to) > 1e-6f) a->SetDestination(g->position());
}

}  // namespace game
