#pragma once
// The DetourCrowd simulation of all agents on one nav mesh. Agents are slots; the agent component
// keeps its slot index and talks to the crowd through it.
#include <DetourCrowd.h>

#include <memory>

#include "engine/core/Math.h"
#include "engine/nav/ObstacleAvoidanceType.h"

namespace engine {

class NavMesh;

class NavCrowd {
public:
    // The capacity a crowd has unless the nav system is set otherwise.
    static constexpr int kMaxAgents = 512;
    static constexpr float kMaxAgentRadius = 2.0f;

    // Returns null with a logged error when Detour cannot set the crowd up.
    static std::unique_ptr<NavCrowd> Create(NavMesh& mesh, int capacity = kMaxAgents);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    // The crowd of the loaded scene's mesh (set by the nav system); null when there is none.
    static NavCrowd* Current() { return current_; }
    static void SetCurrent(NavCrowd* crowd) { current_ = crowd; }
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Steering the agent component uses: corners ahead, visibility and topology shortcuts, local
    // avoidance and separation from neighbours.
    // Without avoidance the agent steers straight along its corners (used close to the end of a path,
    // where avoiding the mesh border would keep it from a goal that lies on the border).
    // `quality` picks the avoidance sampling; NoObstacleAvoidance also leaves the per-step
    // visibility shortcut out (the topology pass still runs, at the crowd's own low rate).
    static dtCrowdAgentParams MakeParams(float radius, float height, float speed, float acceleration,
                                         bool avoidance = true,
                                         ObstacleAvoidanceType quality = ObstacleAvoidanceType::HighQualityObstacleAvoidance);
    // The avoidance settings of each quality, in the slots MakeParams names (also for bare runs).
    static void SetUpAvoidance(dtCrowd& crowd);

    // Slot of the new agent, or -1 when the crowd is full or the point is off the mesh.
    int Add(const Vec3& position, const dtCrowdAgentParams& params);
    void Remove(int slot);
    void Update(float dt);

    // Detour keeps its agents in one array for the crowd's life, so a slot is an index into it
    // (read here without a call into the library, as the write-back asks for agents many times).
    const dtCrowdAgent* agent(int slot) const { return slot >= 0 && slot < capacity_ ? agents_ + slot : nullptr; }
    dtCrowdAgent* editableAgent(int slot) { return slot >= 0 && slot < capacity_ ? agents_ + slot : nullptr; }
    dtCrowd& detour() { return *crowd_; }
    int capacity() const { return capacity_; }
    const dtQueryFilter& filter() const { return *filter_; }
    NavMesh& mesh() const { return *mesh_; }

private:
    NavCrowd() = default;
    static inline NavCrowd* current_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    NavMesh* mesh_ = nullptr;
    int capacity_ = 0;
    dtCrowdAgent* agents_ = nullptr;
    const dtQueryFilter* filter_ = nullptr;
};

}  // namespace engine
