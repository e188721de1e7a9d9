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
    tainted_.assign(n, 0);
    resting_.reserve(n);
    others_.reserve(n);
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

// Groups of agents at rest that can touch each other's step: those whose proximity-grid cells can
// meet (query range and radius, two cells of rounding), closed over chains. A group with any other
// agent within that reach of one of its agents is tainted: that agent's step would see the group.
void NavRestingAgents::FormGroups(const dtCrowd& crowd, dtCrowdAgent* agents) {
    float range = 0, radius = 0;
    for (const int slot : active_) {
        range = std::max(range, agents[slot].params.collisionQueryRange);
        radius = std::max(radius, agents[slot].params.radius);
    }
    const float reach = range + radius + 2 * crowd.getGrid()->getCellSize() + kReachMargin;
    auto x = [agents](int slot) { return agents[slot].npos[0]; };
    auto z = [agents](int slot) { return agents[slot].npos[2]; };
    std::sort(resting_.begin(), resting_.end(),
              [&](int a, int b) { return x(a) < x(b) || (x(a) == x(b) && a < b); });
    for (const int slot : resting_) {
        parent_[slot] = slot;
        groupSize_[slot] = 0;
        groupFirst_[slot] = slot;
        groupResting_[slot] = 1;
        tainted_[slot] = 0;
    }
    for (size_t i = 0; i < resting_.size(); ++i) {
        for (size_t j = i + 1; j < resting_.size(); ++j) {
            const int a = resting_[i], b = resting_[j];
            if (x(b) - x(a) > reach) break;
            if (std::fabs(z(b) - z(a)) > reach) continue;
            const int ra = Find(a), rb = Find(b);
            if (ra != rb) parent_[std::max(ra, rb)] = std::min(ra, rb);
        }
    }
    for (const int other : others_) {
        const float ox = x(other);
        auto it = std::lower_bound(resting_.begin(), resting_.end(), ox - reach,
                                   [&](int slot, float v) { return x(slot) < v; });
        for (; it != resting_.end() && x(*it) <= ox + reach; ++it)
            if (std::fabs(z(*it) - z(other)) <= reach) tainted_[*it] = 1;
    }
    for (const int slot : resting_) {
        const int root = Find(slot);
        ++groupSize_[root];
        groupFirst_[root] = std::min(groupFirst_[root], slot);
        if (tainted_[slot]) tainted_[root] = 1;
    }
    // A group sits the step out when no other agent is near and each of its agents was in this same
    // group at its last step: the lowest slot and the size together name one group, as no slot is
    // in two.
    for (const int slot : resting_) {
        const int root = Find(slot);
        const Saved& s = saved_[slot];
        if (tainted_[root] || s.groupFirst != groupFirst_[root] || s.groupSize != groupSize_[root])
            groupResting_[root] = 0;
    }
}

void NavRestingAgents::HideResting(dtCrowd& crowd, dtCrowdAgent* agents, int slots, float dt) {
    hidden_.clear();
    active_.clear();
    resting_.clear();
    others_.clear();
    const int count = std::min(slots, static_cast<int>(saved_.size()));
    for (int slot = 0; slot < count; ++slot) {
        const dtCrowdAgent& a = agents[slot];
        if (!a.active) continue;
        active_.push_back(slot);
        Saved& s = saved_[slot];
        // Only an agent standing without a target can rest; the others are not followed.
        if (a.state != DT_CROWDAGENT_STATE_WALKING || a.targetState != DT_CROWDAGENT_TARGET_NONE) {
            s.pathCount = -1;
            s.unchanged = false;
            others_.push_back(slot);
            continue;
        }
        const bool same = SameState(a, s);
        if (!same) Save(a, s);
        if (same && s.unchanged && s.pathCount == 1)
            resting_.push_back(slot);
        else
            others_.push_back(slot);
    }
    bool orderable = !resting_.empty() && dt == lastDt_;
    // An agent on an off-mesh link may travel far in one step, and so may one the crowd finds off its
    // polygon (it is put on the nearest one first); a position that is no number cannot be ordered.
    for (size_t i = 0; orderable && i < active_.size(); ++i) {
        const dtCrowdAgent& a = agents[active_[i]];
        if (a.state == DT_CROWDAGENT_STATE_OFFMESH || !std::isfinite(a.npos[0]) || !std::isfinite(a.npos[2]))
            orderable = false;
        else if (a.state == DT_CROWDAGENT_STATE_WALKING &&
                 !crowd.getNavMeshQuery()->isValidPolyRef(a.corridor.getFirstPoly(),
                                                          crowd.getFilter(a.params.queryFilterType)))
            orderable = false;
    }
    for (const int slot : others_) {
        saved_[slot].groupFirst = -1;
        saved_[slot].groupSize = 0;
    }
    if (!orderable) {
        for (const int slot : resting_) {
            saved_[slot].groupFirst = -1;
            saved_[slot].groupSize = 0;
        }
        return;
    }
    FormGroups(crowd, agents);
    for (const int slot : resting_) {
        const int root = Find(slot);
        Saved& s = saved_[slot];
        if (groupResting_[root]) {
            hidden_.push_back(slot);
            agents[slot].active = false;
        }
        // A tainted group steps with others around: what it does then is not its own doing alone.
        s.groupFirst = tainted_[root] ? -1 : groupFirst_[root];
        s.groupSize = tainted_[root] ? 0 : groupSize_[root];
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
        // Only one standing without a target, and seen before the step (the others were not saved).
        if (a.state != DT_CROWDAGENT_STATE_WALKING || a.targetState != DT_CROWDAGENT_TARGET_NONE) {
            s.pathCount = -1;
            s.unchanged = false;
            continue;
        }
        s.unchanged = s.pathCount >= 0 && SameState(a, s);
        if (!s.unchanged) Save(a, s);
    }
    lastDt_ = dt;
}

}  // namespace engine
