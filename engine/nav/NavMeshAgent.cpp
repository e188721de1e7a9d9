/*
 * Ties an agent component to a slot of the current crowd and carries its position both ways
 * between the transform and Detour. BeforeStep takes in outside moves and changed settings, and
 * AfterStep reads the result of the crowd's step, decides whether the agent has arrived and writes
 * the transform, so the two belong on either side of that step. writtenChangeCount_ remembers the
 * transform's change count after the agent's own write, which tells outside moves from its own. A
 * slot_ below zero means the agent is not in the crowd.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"

namespace engine {

KV_REGISTER_COMPONENT(NavMeshAgent);
KV_ENUM(engine::ObstacleAvoidanceType, "NoObstacleAvoidance", "LowQualityObstacleAvoidance",
        "MedQualityObstacleAvoidance", "GoodQualityObstacleAvoidance", "HighQualityObstacleAvoidance");

namespace {

constexpr int kMaxCorners = 32;
constexpr float kArrivedDistance = 0.05f;  // the end of the path counts as reached this close
constexpr float kFollowTolerance = 0.05f;  // a surface move that ends farther off becomes a jump
constexpr float kFollowHeight = 1.0f;      // so does one to a point this far above or below the surface
constexpr float kTurnMinSpeed = 0.1f;      // below this the agent keeps its facing

// A request is pending in each of Detour's stages before it has a path: just asked, waiting for
// room in the path queue, and waiting for the queue's result.
bool IsPending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Whether setRotation(q) would leave the transform's rotation exactly as it is: an agent walking
// straight turns no further, and an unchanged write still marks the body moved for the physics sync.
bool RotationUnchanged(const Transform& t, const Quat& q) {
    const Transform* parent = t.parent();
    const Quat local = parent ? glm::inverse(parent->rotation()) * q : q;
    const float len = glm::length(local);
    const Quat stored = len > 1e-8f ? local / len : Quat(1, 0, 0, 0);
    // Compared exactly, since a tolerance would swallow the small steps of a slow turn.
    return stored == t.localRotation();
}

Vec3 ToVec3(const float* p) {
    return {p[0], p[1], p[2]};
}

Vec3 PlacementExtents(float height) {
    // Reaches at least 2 m up and down, and farther for tall agents: height 3 gives (1, 3, 1).
    return {1.0f, std::max(2.0f, height), 1.0f};
}

}  // namespace

void NavMeshAgent::Reflect(Reflector<NavMeshAgent>& r) {
    r.field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("baseOffset", &NavMeshAgent::baseOffset)
        .field("updatePosition", &NavMeshAgent::updatePosition)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .field("isStopped", &NavMeshAgent::isStopped)
        .field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType)
        .field("avoidancePriority", &NavMeshAgent::avoidancePriority)
        .property("destination", &NavMeshAgent::destination, &NavMeshAgent::setDestination)
        .property("velocity", &NavMeshAgent::velocity, &NavMeshAgent::setVelocity)
        .property("nextPosition", &NavMeshAgent::nextPosition, &NavMeshAgent::setNextPosition)
        .property("pathStatus", &NavMeshAgent::pathStatus)
        .property("pathPending", &NavMeshAgent::pathPending)
        .property("hasPath", &NavMeshAgent::hasPath)
        .property("remainingDistance", &NavMeshAgent::remainingDistance)
        .property("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
        .method("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshAgent::OnEnable() {
    if (NavSystem* nav = Engine::Get().system<NavSystem>()) nav->Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavSystem* nav = Engine::Get().system<NavSystem>()) nav->Unregister(*this);
}

void NavMeshAgent::OnDestroy() {
    OnDisable();
}

Vec3 NavMeshAgent::feetFromTransform() const {
    // The crowd works with the point on the ground, the transform with one baseOffset higher: at y
    // 3 with an offset of 1, the feet are at y 2.
    return transform().position() - Vec3(0, baseOffset, 0);
}

void NavMeshAgent::Join() {
    if (slot_ >= 0) return;
    // Noted before the attempt, so that after a failed join BeforeStep does not try again until
    // the transform changes.
    writtenChangeCount_ = transform().changeCount();
    if (!JoinAt(feetFromTransform())) status_ = NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::JoinAt(const Vec3& feet) {
    NavMesh* mesh = NavMesh::Current();
    NavCrowd* crowd = NavCrowd::Current();
    if (!mesh || !crowd) return false;
    Vec3 nearest(0);
    if (!mesh->FindNearest(feet, PlacementExtents(height), nearest)) return false;
    // Both are cleared before WantedParams reads them; otherwise a rejoining agent could start
    // with speed 0 or without avoidance.
    holding_ = false;
    nearEnd_ = false;
    const AppliedParams wanted = WantedParams();
    applied_ = AppliedParams{};
    slot_ = crowd->Add(nearest, NavCrowd::MakeParams(wanted.radius, wanted.height, wanted.speed, wanted.acceleration,
                                                     wanted.avoidance, wanted.quality));
    if (slot_ < 0) {
        // Logged once, as a refused agent may try again many times.
        if (!refusedReported_)
            LogError("NavMeshAgent on '{}': refused, the crowd is full ({} agents)", name(), crowd->capacity());
        refusedReported_ = true;
        return false;
    }
    applied_ = wanted;
    status_ = NavMeshPathStatus::PathComplete;
    remaining_ = 0;
    lastUpdatePosition_ = updatePosition;
    return true;
}

void NavMeshAgent::Leave() {
    // Without a current crowd there is no slot to give back, so only the index is dropped.
    if (slot_ >= 0)
        if (NavCrowd* crowd = NavCrowd::Current()) crowd->Remove(slot_);
    slot_ = -1;
    holding_ = false;
    remaining_ = 0;
}

void NavMeshAgent::SteerUnseen(bool unseen) {
    // Without this check, a second call with true would save NoObstacleAvoidance as the setting to
    // return to.
    if (unseen == steeringUnseen_) return;
    steeringUnseen_ = unseen;
    if (unseen) {
        seenAvoidance_ = obstacleAvoidanceType;
        obstacleAvoidanceType = ObstacleAvoidanceType::NoObstacleAvoidance;
    } else {
        // Puts back the saved setting, replacing whatever was written to obstacleAvoidanceType in
        // the meantime.
        obstacleAvoidanceType = seenAvoidance_;
    }
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    // Takes in a transform move made since the last step, so the request starts from where the
    // agent now stands.
    SyncFromTransform();
    NavMesh* mesh = NavMesh::Current();
    NavCrowd* crowd = NavCrowd::Current();
    if (slot_ < 0 || !mesh || !crowd) {
        LogWarning("NavMeshAgent on '{}': SetDestination needs an enabled agent on the nav mesh", name());
        return false;
    }
    Vec3 nearest(0);
    // The box reaches twice the agent's height up and down but at least 2 m: height 2 gives 4 m.
    const dtPolyRef ref = mesh->FindNearest(target, Vec3(2.0f, std::max(2.0f, height * 2.0f), 2.0f), nearest);
    if (!ref) return false;
    if (!crowd->detour().requestMoveTarget(slot_, ref, &nearest.x)) return false;
    // Keeps the point as it was asked for, although the crowd heads for the nearest point on the
    // mesh.
    destination_ = target;
    holding_ = false;
    // Until AfterStep measures the path, the distance must not read as 0, which would look like
    // having arrived.
    remaining_ = INFINITY;
    return true;
}

void NavMeshAgent::ResetPath() {
    if (slot_ < 0) return;
    if (NavCrowd* crowd = NavCrowd::Current()) crowd->detour().resetMoveTarget(slot_);
    status_ = NavMeshPathStatus::PathComplete;
    holding_ = false;
    remaining_ = 0;
}

bool NavMeshAgent::Warp(const Vec3& position) {
    NavMesh* mesh = NavMesh::Current();
    NavCrowd* crowd = NavCrowd::Current();
    if (!mesh || !crowd || !isActiveAndEnabled()) return false;
    Vec3 nearest(0);
    const dtPolyRef ref = mesh->FindNearest(position, PlacementExtents(height), nearest);
    if (!ref) return false;
    if (slot_ < 0) {
        if (!JoinAt(nearest)) return false;
    } else {
        // The old target goes first. Then corridor, cached walls and position move together, since
        // each describes the old place, and the velocities are cleared so the agent does not drift
        // on from the new one.
        crowd->detour().resetMoveTarget(slot_);
        dtCrowdAgent* ag = crowd->editableAgent(slot_);
        ag->corridor.reset(ref, &nearest.x);
        ag->boundary.reset();
        dtVcopy(ag->npos, &nearest.x);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
    }
    status_ = NavMeshPathStatus::PathComplete;
    holding_ = false;
    remaining_ = 0;
    if (updatePosition) {
        transform().setPosition(nearest + Vec3(0, baseOffset, 0));
        // Marks this write as the agent's own; otherwise the next SyncFromTransform would take it
        // for an outside move.
        writtenChangeCount_ = transform().changeCount();
    }
    return true;
}

bool NavMeshAgent::pathPending() const {
    const NavCrowd* crowd = NavCrowd::Current();
    // The slot is tested first because agent() returns null for a negative one.
    return slot_ >= 0 && crowd && IsPending(crowd->agent(slot_)->targetState);
}

bool NavMeshAgent::hasPath() const {
    const NavCrowd* crowd = NavCrowd::Current();
    // A partial path counts as well, as Detour marks it valid too.
    return slot_ >= 0 && crowd && crowd->agent(slot_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavMeshAgent::remainingDistance() const {
    return remaining_;
}

// Refills path_ on each call and returns a reference to it, so a result kept by reference changes
// with the next call. Without a valid path it has a status but no corners.
const NavMeshPath& NavMeshAgent::path() {
    path_.status = status_;
    path_.corners.clear();
    NavMesh* mesh = NavMesh::Current();
    NavCrowd* crowd = NavCrowd::Current();
    if (!hasPath() || !mesh) return path_;
    dtCrowdAgent* ag = crowd->editableAgent(slot_);
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    const int n = ag->corridor.findCorners(verts, flags, polys, kMaxCorners, mesh->query(), &crowd->filter());
    // The agent's own position comes first, because findCorners returns only the points still
    // ahead.
    path_.corners.push_back(ToVec3(ag->npos));
    for (int i = 0; i < n; ++i) path_.corners.push_back(ToVec3(&verts[i * 3]));
    return path_;
}

Vec3 NavMeshAgent::velocity() const {
    const NavCrowd* crowd = NavCrowd::Current();
    if (slot_ < 0 || !crowd) return Vec3(0);
    return ToVec3(crowd->agent(slot_)->vel);
}

void NavMeshAgent::setVelocity(const Vec3& v) {
    NavCrowd* crowd = NavCrowd::Current();
    if (slot_ < 0 || !crowd) return;
    dtCrowdAgent* ag = crowd->editableAgent(slot_);
    // The current velocity and Detour's desired ones, before and after avoidance, are set alike,
    // so none keeps the old motion. The next step steers on from here within the acceleration
    // limit.
    dtVcopy(ag->vel, &v.x);
    dtVcopy(ag->nvel, &v.x);
    dtVcopy(ag->dvel, &v.x);
}

Vec3 NavMeshAgent::nextPosition() const {
    const NavCrowd* crowd = NavCrowd::Current();
    if (slot_ < 0 || !crowd) return transform().position();
    return ToVec3(crowd->agent(slot_)->npos) + Vec3(0, baseOffset, 0);
}

void NavMeshAgent::setNextPosition(const Vec3& p) {
    if (slot_ < 0) return;
    MoveAgentTo(p - Vec3(0, baseOffset, 0));
}

void NavMeshAgent::SyncFromTransform() {
    // Right after updatePosition is switched on, lastUpdatePosition_ is still false. The transform
    // may then be out of date, so the crowd's position wins and WriteTransform puts it on the
    // transform.
    if (!updatePosition || !lastUpdatePosition_ || slot_ < 0) return;
    const uint32_t count = transform().changeCount();
    if (count == writtenChangeCount_) return;
    // Stored before the move, so a move that finds no polygon is not repeated every step.
    writtenChangeCount_ = count;
    MoveAgentTo(feetFromTransform());
}

// Follows a small move along the mesh surface, keeping the path; a move the surface cannot follow
// (a jump, through a wall, or onto the floor above or below) places the agent on the nearest polygon
// and asks for its path again.
void NavMeshAgent::MoveAgentTo(const Vec3& feet) {
    NavMesh* mesh = NavMesh::Current();
    NavCrowd* crowd = NavCrowd::Current();
    if (slot_ < 0 || !mesh || !crowd) return;
    dtCrowdAgent* ag = crowd->editableAgent(slot_);
    // Less than 0.1 mm away (1e-8 is the squared distance): the change left the feet in place, so
    // the path is not touched.
    if (dtVdistSqr(ag->npos, &feet.x) < 1e-8f) return;
    const bool moved = ag->corridor.movePosition(&feet.x, mesh->query(), &crowd->filter());
    const float* reached = ag->corridor.getPos();
    // A 0.3 m move that a wall stops after 0.1 m ends 0.2 m off and becomes a jump. The height
    // test catches a target on another floor, where x and z agree but y does not.
    if (moved && dtVdist2D(reached, &feet.x) <= kFollowTolerance && std::abs(reached[1] - feet.y) <= kFollowHeight) {
        dtVcopy(ag->npos, reached);
        return;
    }
    Vec3 nearest(0);
    const dtPolyRef ref = mesh->FindNearest(feet, PlacementExtents(height), nearest);
    if (!ref) {
        // There is no mesh near the asked point, so the agent stays where the surface move ended.
        dtVcopy(ag->npos, reached);
        return;
    }
    ag->corridor.reset(ref, &nearest.x);
    ag->boundary.reset();
    dtVcopy(ag->npos, &nearest.x);
    // Resetting the corridor cut the path down to one polygon but left the target fields alone, so
    // they can still be used to ask again.
    const bool wasGoing = ag->targetState == DT_CROWDAGENT_TARGET_VALID || IsPending(ag->targetState);
    if (wasGoing) {
        const dtPolyRef targetRef = ag->targetRef;
        // A copy, because requestMoveTarget writes the agent's own targetPos while reading the
        // point it is given.
        const Vec3 targetPos = ToVec3(ag->targetPos);
        crowd->detour().requestMoveTarget(slot_, targetRef, &targetPos.x);
    }
}

NavMeshAgent::AppliedParams NavMeshAgent::WantedParams() const {
    // Stopping and holding only set the top speed to 0, so the path is kept and the agent can go
    // on later. Negative values become 0, and the sizes stay at least 0.01.
    return {(isStopped || holding_) ? 0.0f : std::max(0.0f, speed),
            std::max(0.0f, acceleration),
            std::max(0.01f, radius),
            std::max(0.01f, height),
            !nearEnd_,
            obstacleAvoidanceType};
}

void NavMeshAgent::ApplyParams() {
    NavCrowd* crowd = NavCrowd::Current();
    if (slot_ < 0 || !crowd) return;
    const AppliedParams wanted = WantedParams();
    // Only a change is passed on to Detour, so an agent with steady settings costs one comparison
    // a step.
    if (wanted == applied_) return;
    applied_ = wanted;
    const dtCrowdAgentParams p = NavCrowd::MakeParams(wanted.radius, wanted.height, wanted.speed, wanted.acceleration,
                                                      wanted.avoidance, wanted.quality);
    crowd->detour().updateAgentParameters(slot_, &p);
}

void NavMeshAgent::BeforeStep() {
    if (slot_ < 0) {
        // An agent off the mesh tries again only where its transform is moved to.
        if (transform().changeCount() != writtenChangeCount_) Join();
        return;
    }
    SyncFromTransform();
    ApplyParams();
}

void NavMeshAgent::RefreshStatus() {
    const dtCrowdAgent* ag = NavCrowd::Current()->agent(slot_);
    // In the other states, such as a pending request, status_ keeps its last value.
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) status_ = NavMeshPathStatus::PathInvalid;
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID)
        status_ = ag->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

// From the corners the crowd found this step: exact once the end is among them, else the corners
// plus the straight line from the last one to the end (a lower bound for long paths).
float NavMeshAgent::MeasureRemaining() {
    if (!hasPath()) return pathPending() ? INFINITY : 0.0f;
    const dtCrowdAgent* ag = NavCrowd::Current()->agent(slot_);
    float total = 0;
    const float* from = ag->npos;
    for (int i = 0; i < ag->ncorners; ++i) {
        total += dtVdist(from, &ag->cornerVerts[i * 3]);
        from = &ag->cornerVerts[i * 3];
    }
    // From (0, 0, 0), corners (3, 0, 0) and (3, 0, 4) add up to 7. If the last is not the end and
    // the target is at (3, 0, 10), the straight rest adds 6, giving 13.
    const bool endSeen = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!endSeen) total += dtVdist(from, ag->corridor.getTarget());
    return total;
}

void NavMeshAgent::WriteTransform(float dt) {
    Transform& t = transform();
    const dtCrowdAgent* ag = NavCrowd::Current()->agent(slot_);
    Vec3 wanted(0);
    bool move = false;
    if (updatePosition) {
        wanted = ToVec3(ag->npos) + Vec3(0, baseOffset, 0);
        const bool switchedOn = !lastUpdatePosition_;
        // The first step after switching on writes regardless of distance; later ones skip
        // differences up to 0.01 mm, so a standing agent does not mark its transform as changed.
        move = switchedOn || glm::length(t.position() - wanted) > 1e-5f;
    }
    Quat turned(1, 0, 0, 0);
    bool turn = false;
    // The vertical part is dropped, so the agent stays upright on slopes.
    const Vec3 flat(ag->vel[0], 0, ag->vel[2]);
    if (updateRotation && glm::length(flat) > kTurnMinSpeed) {
        // Turns by at most angularSpeed times dt: 120 and 0.02 allow 2.4 a step.
        turned = math::RotateTowards(t.rotation(), math::LookRotation(flat), angularSpeed * dt);
        turn = !RotationUnchanged(t, turned);
    }
    // Both in one write: the same local values, and one mark down the body's tree instead of two.
    if (move && turn) {
        t.SetPositionAndRotation(wanted, turned);
    } else if (move) {
        t.setPosition(wanted);
    } else if (turn) {
        t.setRotation(turned);
    }
    // Read after either write, so that the agent's own turn is not taken for an outside move
    // either.
    if (updatePosition) writtenChangeCount_ = t.changeCount();
}

void NavMeshAgent::AfterStep(float dt) {
    if (slot_ < 0) return;
    RefreshStatus();
    remaining_ = MeasureRemaining();
    // With radius 0.5, avoidance goes off within the last metre; ApplyParams passes this on before
    // the next step.
    nearEnd_ = hasPath() && remaining_ < radius * 2.0f;
    if (hasPath() && !pathPending()) {
        NavCrowd* crowd = NavCrowd::Current();
        // Tested before stoppingDistance, so a path also ends when that distance is 0.
        if (remaining_ <= kArrivedDistance) {
            // At the end: the path is done and the agent stands.
            crowd->detour().resetMoveTarget(slot_);
            setVelocity(Vec3(0));
            holding_ = false;
            remaining_ = 0;
        } else if (remaining_ <= stoppingDistance) {
            // Braked once on entering the stopping distance; from the next step on, holding_ keeps
            // the top speed at 0. With a distance of 2, an agent at 1.9 holds, and one pushed back
            // to 2.3 walks on.
            if (!holding_) setVelocity(Vec3(0));
            holding_ = true;
        } else {
            holding_ = false;
        }
    }
    WriteTransform(dt);
    // Updated last, because WriteTransform compares it with the present setting to notice the
    // switch.
    lastUpdatePosition_ = updatePosition;
}

}  // namespace engine
