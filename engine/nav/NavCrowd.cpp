#include "engine/nav/NavCrowd.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

namespace engine {

std::unique_ptr<NavCrowd> NavCrowd::Create(NavMesh& mesh) {
    std::unique_ptr<NavCrowd> c(new NavCrowd());
    c->mesh_ = &mesh;
    c->crowd_ = dtAllocCrowd();
    if (!c->crowd_ || !c->crowd_->init(kMaxAgents, kMaxAgentRadius, mesh.detour())) {
        LogError("nav crowd: Detour could not set up a crowd of {} agents", kMaxAgents);
        return nullptr;
    }
    *c->crowd_->getEditableFilter(0) = NavMesh::MakeFilter(NavMesh::kAllAreas);
    dtObstacleAvoidanceParams avoidance = *c->crowd_->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    c->crowd_->setObstacleAvoidanceParams(0, &avoidance);
    return c;
}

NavCrowd::~NavCrowd() {
    if (current_ == this) current_ = nullptr;
    dtFreeCrowd(crowd_);
}

dtCrowdAgentParams NavCrowd::MakeParams(float radius, float height, float speed, float acceleration, bool avoidance) {
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = height;
    p.maxSpeed = speed;
    p.maxAcceleration = acceleration;
    p.collisionQueryRange = radius * 12.0f;
    p.pathOptimizationRange = radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

int NavCrowd::Add(const Vec3& position, const dtCrowdAgentParams& params) {
    return crowd_->addAgent(&position.x, &params);
}

void NavCrowd::Remove(int slot) {
    if (slot >= 0) crowd_->removeAgent(slot);
}

void NavCrowd::Update(float dt) {
    crowd_->update(dt, nullptr);
}

const dtCrowdAgent* NavCrowd::agent(int slot) const {
    return slot >= 0 ? crowd_->getAgent(slot) : nullptr;
}

dtCrowdAgent* NavCrowd::editableAgent(int slot) {
    return slot >= 0 ? crowd_->getEditableAgent(slot) : nullptr;
}

}  // namespace engine
