#pragma once
// The order in which the solver meets contacts, made a function of the bodies and their contacts.
// Bullet solves an island's contact manifolds in the order its dispatcher holds them (which follows
// the order pairs were made and freed, trigger pairs and refused ones included) and names islands
// after whichever root its union-find picks (which follows the order of the pair cache). Sorting the
// manifolds by their two objects' broadphase ids (and their parts) and naming each island after its
// lowest member makes the solver's order within an island independent of the other pairs that come
// and go. Which bodies form an island still follows the broadphase's pairs, as in Bullet.
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

class btCollisionDispatcher;
class btPersistentManifold;

namespace engine {

class SolverOrder {
public:
    SolverOrder();
    // Puts the dispatcher's manifolds in order (after the narrow phase, before islands are built).
    void SortManifolds(btCollisionDispatcher& dispatcher);

private:
    struct Keyed {
        uint64_t objects;
        uint64_t parts;
        btPersistentManifold* manifold;
        bool operator<(const Keyed& o) const { return objects != o.objects ? objects < o.objects : parts < o.parts; }
    };
    std::vector<Keyed> keyed_;
};

// Islands named after their lowest member (the base picks whichever root its unions left, which
// follows the order of the pair cache).
class OrderedIslandManager final : public btSimulationIslandManager {
public:
    void storeIslandActivationState(btCollisionWorld* world) override;

private:
    std::vector<int> roots_;
    std::vector<int> lowest_;
};

}  // namespace engine
