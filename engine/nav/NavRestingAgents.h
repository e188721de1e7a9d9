#pragma once
// Agents at rest, kept out of the crowd's step. An agent without a move target whose last step left
// it exactly as it was (position, velocities, corridor, boundary, neighbours: every byte but the
// replan clock) steps to the same state again while nothing about it changes: its own values, the
// step length and the agents near enough to touch it in the crowd's proximity grid. A group of such
// agents, with no other agent within that reach, is taken out of Detour's step (marked inactive for
// it) and given only the replan clock's tick the step would have given it, so every agent ends the
// step with the same bits as with the whole crowd stepped.
#include <DetourCrowd.h>

#include <cstdint>
#include <vector>

namespace engine {

class NavRestingAgents {
public:
    void Resize(int capacity);
    // Before dtCrowd::update: marks the resting groups inactive (agents in the slots below `slots`).
    void HideResting(dtCrowd& crowd, dtCrowdAgent* agents, int slots, float dt);
    // After it: brings them back and notes which agents the step left unchanged.
    void Restore(dtCrowdAgent* agents, float dt);
    int hiddenLastStep() const { return static_cast<int>(hidden_.size()); }

private:
    struct Saved {
        // The agent's bytes (not an agent: its corridor would free the crowd's path when destroyed).
        alignas(dtCrowdAgent) unsigned char state[sizeof(dtCrowdAgent)];
        dtPolyRef firstPoly = 0;
        int pathCount = -1;
        bool unchanged = false;  // the last step left the agent as it found it
        int groupFirst = -1;     // the lowest slot and the size of its group at that step
        int groupSize = 0;
    };
    static bool SameState(const dtCrowdAgent& a, const Saved& s);
    void Save(const dtCrowdAgent& a, Saved& s) const;
    void FormGroups(const dtCrowd& crowd, dtCrowdAgent* agents);
    int Find(int slot);

    std::vector<Saved> saved_;
    std::vector<int> active_;     // slots of the active agents
    std::vector<int> resting_;    // of those at rest since their last step (by x once grouped)
    std::vector<int> others_;     // and of the others
    std::vector<int> parent_;     // union-find over slots
    std::vector<int> groupSize_;  // by root slot
    std::vector<int> groupFirst_;
    std::vector<uint8_t> groupResting_;
    std::vector<uint8_t> tainted_;
    std::vector<int> hidden_;
    float lastDt_ = -1;
};

}  // namespace engine
