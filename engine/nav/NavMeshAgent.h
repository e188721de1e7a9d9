#pragma once
// An object that walks the nav mesh as an agent of the scene's crowd. The nav system steps every
// enabled agent once per frame, after Update, on scaled time.
//
// Position rule: while `updatePosition` is on, the agent writes its position (plus `baseOffset`)
// to the transform after each step, and a transform written by anyone else since that write moves
// the agent there before the next step (and before SetDestination), keeping its destination. A write
// means a change of this transform's own values; a parent that moves does not count.
// While `updatePosition` is off the transform is neither read nor written: the agent simulates on
// its own and `nextPosition` shows (and sets) where it is; switching it back on puts the transform
// on the agent.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/ObstacleAvoidanceType.h"

namespace engine {

class NavCrowd;

class NavMeshAgent : public Component {
    KV_COMPONENT(NavMeshAgent, Component)
public:
    static void Reflect(Reflector<NavMeshAgent>& r);

    // Settings, picked up at the next step.
    float speed = 3.5f;           ///< Top speed along the path. [Limit: >= 0] [Unit: m/s]
    float angularSpeed = 120.0f;  ///< Turn rate when updateRotation is on. [Unit: degrees/s]
    float acceleration = 8.0f;    ///< [Limit: >= 0] [Unit: m/s²]
    float stoppingDistance = 0;   ///< Holds still once this close to the end of the path. [Unit: m]
    float radius = 0.5f;          ///< [Limit: > 0] [Unit: m]
    float height = 2.0f;          ///< [Limit: > 0] [Unit: m]
    float baseOffset = 0;         ///< Height of the transform above the agent's feet. [Unit: m]
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;  ///< Holds the agent still on its path.
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    /// Kept for content that sets it; the crowd's avoidance weighs every neighbour alike. [Limit: 0 to 99]
    int avoidancePriority = 50;

    // A body nobody sees walks without avoidance (and straightens its path less often); seen again,
    // the agent gets back the avoidance it had. Calling it twice the same way changes nothing.
    void SteerUnseen(bool unseen);
    bool steersUnseen() const { return steeringUnseen_; }

    // False (and no new path) when the agent is not on the mesh or no mesh point is near the target.
    bool SetDestination(const Vec3& target);
    Vec3 destination() const { return destination_; }
    void setDestination(const Vec3& target) { SetDestination(target); }
    void ResetPath();
    // Puts the agent on the mesh point nearest `position` and clears its path; false when none is near.
    bool Warp(const Vec3& position);

    NavMeshPathStatus pathStatus() const { return status_; }
    bool pathPending() const;
    bool hasPath() const;
    // Along the path's corners to its end; infinity while the first path is pending; 0 without a path.
    float remainingDistance() const;
    // The current path (corners from the agent to the end of the path), filled on each call.
    const NavMeshPath& path();
    bool isOnNavMesh() const { return slot_ >= 0; }

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    // The simulated position of the transform (agent position plus baseOffset).
    Vec3 nextPosition() const;
    void setNextPosition(const Vec3& p);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the nav system around each crowd step and when the scene's mesh comes and goes.
    void Join();
    void Leave();
    void BeforeStep();
    void AfterStep(float dt);
    int registryIndex = -1;  ///< Place in the nav system's list (owned by the system).

private:
    struct AppliedParams {
        float speed = -1, acceleration = -1, radius = -1, height = -1;
        bool avoidance = true;
        ObstacleAvoidanceType quality = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
        bool operator==(const AppliedParams&) const = default;
    };

    Vec3 feetFromTransform() const;
    bool JoinAt(const Vec3& feet);
    void SyncFromTransform();
    void MoveAgentTo(const Vec3& feet);
    void WriteTransform(float dt);
    void ApplyParams();
    AppliedParams WantedParams() const;
    void RefreshStatus();
    float MeasureRemaining();

    int slot_ = -1;
    Vec3 destination_{0};
    NavMeshPathStatus status_ = NavMeshPathStatus::PathComplete;
    bool finished_ = true;  // reached the end of its path (or never had one)
    bool holding_ = false;  // within stopping distance: speed held at zero
    bool nearEnd_ = false;  // close to the end of the path: steers straight at it
    float remaining_ = 0;
    uint32_t writtenChangeCount_ = 0;
    bool wroteTransform_ = false;
    bool lastUpdatePosition_ = true;
    bool refusedReported_ = false;  // a full crowd is reported once per agent
    bool steeringUnseen_ = false;
    ObstacleAvoidanceType seenAvoidance_ = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    AppliedParams applied_;
    NavMeshPath path_;
};

}  // namespace engine
