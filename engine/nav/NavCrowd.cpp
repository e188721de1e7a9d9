/*
 * Wraps a Detour crowd: sets up its agent pool, shared query filter and four avoidance presets,
 * then hands adds, removals and steps on to it. Agent parameters refer to the filter and the
 * presets by index, so they fit only a crowd whose slots were filled that way first. The crowd
 * keeps a plain pointer to its mesh, which has to outlive it.
 */
#include "engine/nav/NavCrowd.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

namespace engine {

namespace {

// Avoidance slot of each quality: the high one (slot 0) is the crowd's long-standing setting.
int AvoidanceSlot(ObstacleAvoidanceType quality) {
    switch (quality) {
        case ObstacleAvoidanceType::LowQualityObstacleAvoidance: return 3;
        case ObstacleAvoidanceType::MedQualityObstacleAvoidance: return 2;
        case ObstacleAvoidanceType::GoodQualityObstacleAvoidance: return 1;
        default: return 0;
    }
}

}  // namespace

std::unique_ptr<NavCrowd> NavCrowd::Create(NavMesh& mesh, int capacity) {
    std::unique_ptr<NavCrowd> c(new NavCrowd());
    c->mesh_ = &mesh;
    c->capacity_ = capacity;
    c->crowd_ = dtAllocCrowd();
    if (capacity < 1 || !c->crowd_ || !c->crowd_->init(capacity, kMaxAgentRadius, mesh.detour())) {
        LogError("nav crowd: Detour could not set up a crowd of {} agents", capacity);
        // The half-built object is destroyed here, and its destructor frees the Detour crowd.
        return nullptr;
    }
    *c->crowd_->getEditableFilter(0) = NavMesh::MakeFilter(NavMesh::kAllAreas);
    c->filter_ = c->crowd_->getFilter(0);
    c->agents_ = c->crowd_->getEditableAgent(0);
    SetUpAvoidance(*c->crowd_);
    return c;
}

void NavCrowd::SetUpAvoidance(dtCrowd& crowd) {
    // (divisions, rings, depth) of the adaptive sampling, from the finest to the coarsest.
    const unsigned char sampling[4][3] = {{5, 2, 2}, {5, 2, 1}, {5, 1, 1}, {4, 1, 1}};
    for (int slot = 0; slot < 4; ++slot) {
        // Starts from the slot's present values, so only the bias and the sampling pattern change.
        dtObstacleAvoidanceParams avoidance = *crowd.getObstacleAvoidanceParams(slot);
        avoidance.velBias = 0.5f;
        avoidance.adaptiveDivs = sampling[slot][0];
        avoidance.adaptiveRings = sampling[slot][1];
        avoidance.adaptiveDepth = sampling[slot][2];
        crowd.setObstacleAvoidanceParams(slot, &avoidance);
    }
}

NavCrowd::~NavCrowd() {
    // Without this, Current() would go on returning a destroyed crowd.
    if (current_ == this) current_ = nullptr;
    dtFreeCrowd(crowd_);
}

dtCrowdAgentParams NavCrowd::MakeParams(float radius, float height, float speed, float acceleration, bool avoidance,
                                        ObstacleAvoidanceType quality) {
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = height;
    p.maxSpeed = speed;
    p.maxAcceleration = acceleration;
    // Both ranges grow with the agent: radius 0.5 looks 6 m around for neighbours and walls and 15
    // m ahead for shortcuts.
    p.collisionQueryRange = radius * 12.0f;
    p.pathOptimizationRange = radius * 30.0f;
    p.separationWeight = 2.0f;
    const bool none = quality == ObstacleAvoidanceType::NoObstacleAvoidance;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (!none) p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    if (avoidance && !none) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // NoObstacleAvoidance lands in slot 0 through the default case, which has no effect because
    // its avoidance flag is off.
    p.obstacleAvoidanceType = static_cast<unsigned char>(AvoidanceSlot(quality));
    p.queryFilterType = 0;
    return p;
}

int NavCrowd::Add(const Vec3& position, const dtCrowdAgentParams& params) {
    return crowd_->addAgent(&position.x, &params);
}

void NavCrowd::Remove(int slot) {
    // A negative slot is what a refused Add returned, so there is nothing to remove.
    if (slot >= 0) crowd_->removeAgent(slot);
}

void NavCrowd::Update(float dt) {
    crowd_->update(dt, nullptr);
}

}  // namespace engine
