#include "engine/nav/NavRestingAgents.h"

#include <DetourProximityGrid.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {

// Beyond the reach of the grid cells, for rounding.
constexpr float kReachMargin = 0.5f;

constexpr size_t kReplanClockAt = offsetof(dtCrowdAgent, targetReplanTime);
constexpr size_t kReplanClockEnd = kReplanClockAt + sizeof(float);

}  // namespace

void NavRestingAgents::Resize(int capacity) {
    const auto n = static_cast<size_t>(std::max(0, capacity));
    saved_.assign(n, Saved{});
    active_.reserve(n);
    hidden_.reserve(n);
    parent_.assign(n, 0);
    groupSize_.assign(n, 0);
    groupFirst_.assign(n, 0);
    groupResting_.assign(n, 0);
    candidate_.assign(n, 0);
    lastDt_ = -1;
}

// Every byte of the agent but the replan clock, and the corridor's path (held outside the agent).
bool NavRestingAgents::SameState(const dtCrowdAgent& a, const Saved& s) {
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const unsigned char* y = s.state;
    if (std::memcmp(x, y, kReplanClockAt) != 0) return false;
    if (std::memcmp(x + kReplanClockEnd, y + kReplanClockEnd, sizeof(dtCrowdAgent) - kReplanClockEnd) != 0)
        return false;
    const int count = a.corridor.getPathCount();
    return count == s.pathCount && (count == 0 || a.corridor.getFirstPoly() == s.firstPoly);
}

void NavRestingAgents::Save(const dtCrowdAgent& a, Saved& s) const {
    std::memcpy(s.state, &a, sizeof(dtCrowdAgent));
    s.pathCount = a.corridor.getPathCount();
    s.firstPoly = s.pathCount > 0 ? a.corridor.getFirstPoly() : 0;
}

int NavRestingAgents::Find(int slot) {
    while (parent_[slot] != slot) {
        parent_[slot] = parent_[parent_[slot]];
        slot = parent_[slot];
    }
    return slot;
}

// Groups of agents that can touch each other's step: those whose proximity-grid cells can meet
// (query range and radius, two cells of rounding), closed over chains.
void NavRestingAgents::FormGroups(const dtCrowd& crowd, dtCrowdAgent* agents) {
    float range = 0, radius = 0;
    for (const int slot : active_) {
        range = std::max(range, agents[slot].params.collisionQueryRange);
        radius = std::max(radius, agents[slot].params.radius);
    }
    const float reach = range + radius + 2 * crowd.getGrid()->getCellSize() + kReachMargin;
    std::sort(active_.begin(), active_.end(), [agents](int a, int b) {
        return agents[a].npos[0] < agents[b].npos[0] || (agents[a].npos[0] == agents[b].npos[0] && a < b);
    });
    for (const int slot : active_) parent_[slot] = slot;
    for (size_t i = 0; i < active_.size(); ++i) {
        const float* p = agents[active_[i]].npos;
        for (size_t j = i + 1; j < active_.size(); ++j) {
            const float* q = agents[active_[j]].npos;
            if (q[0] - p[0] > reach) break;
            if (std::fabs(q[2] - p[2]) > reach) continue;
            const int a = Find(active_[i]), b = Find(active_[j]);
            if (a != b) parent_[std::max(a, b)] = std::min(a, b);
        }
    }
    for (const int slot : active_) {
        groupSize_[slot] = 0;
        groupFirst_[slot] = slot;
        groupResting_[slot] = 1;
    }
    for (const int slot : active_) {
        const int root = Find(slot);
        ++groupSize_[root];
        groupFirst_[root] = std::min(groupFirst_[root], slot);
    }
    // A group rests when each of its agents rests and was in this same group at its last step: the
    // lowest slot and the size together name one group, as no slot is in two.
    for (const int slot : active_) {
        const int root = Find(slot);
        const Saved& s = saved_[slot];
        if (!candidate_[slot] || s.groupFirst != groupFirst_[root] || s.groupSize != groupSize_[root])
            groupResting_[root] = 0;
    }
}

void NavRestingAgents::HideResting(dtCrowd& crowd, dtCrowdAgent* agents, float dt) {
    hidden_.clear();
    active_.clear();
    const int capacity = static_cast<int>(saved_.size());
    bool anyCandidate = false;
    bool orderable = true;
    for (int slot = 0; slot < capacity; ++slot) {
        const dtCrowdAgent& a = agents[slot];
        if (!a.active) continue;
        active_.push_back(slot);
        Saved& s = saved_[slot];
        const bool same = SameState(a, s);
        if (!same) Save(a, s);
        const bool rests = same && s.unchanged && a.state == DT_CROWDAGENT_STATE_WALKING &&
                           a.targetState == DT_CROWDAGENT_TARGET_NONE && s.pathCount == 1;
        candidate_[slot] = rests ? 1 : 0;
        anyCandidate = anyCandidate || rests;
        // An agent on an off-mesh link may travel far in one step, and so may one the crowd finds off
        // its polygon (it is put on the nearest one first); a position that is no number cannot be
        // ordered.
        if (a.state == DT_CROWDAGENT_STATE_OFFMESH || !std::isfinite(a.npos[0]) || !std::isfinite(a.npos[2]))
            orderable = false;
        if (a.state == DT_CROWDAGENT_STATE_WALKING &&
            !crowd.getNavMeshQuery()->isValidPolyRef(a.corridor.getFirstPoly(), crowd.getFilter(a.params.queryFilterType)))
            orderable = false;
    }
    if (!anyCandidate || !orderable || dt != lastDt_) {
        for (const int slot : active_) {
            saved_[slot].groupFirst = -1;
            saved_[slot].groupSize = 0;
        }
        return;
    }
    FormGroups(crowd, agents);
    for (const int slot : active_) {
        const int root = Find(slot);
        Saved& s = saved_[slot];
        if (groupResting_[root]) {
            hidden_.push_back(slot);
            agents[slot].active = false;
        }
        s.groupFirst = groupFirst_[root];
        s.groupSize = groupSize_[root];
    }
}

void NavRestingAgents::Restore(dtCrowdAgent* agents, float dt) {
    for (const int slot : active_) {
        dtCrowdAgent& a = agents[slot];
        if (!a.active) {
            // Hidden from this step: the one change the step makes to an agent at rest.
            a.active = true;
            a.targetReplanTime += dt;
            continue;
        }
        Saved& s = saved_[slot];
        s.unchanged = SameState(a, s);
        if (!s.unchanged) Save(a, s);
    }
    lastDt_ = dt;
}

}  // namespace engine
