#pragma once
// The world's broadphase: Bullet's two box trees with a cheaper search for the pairs of a moved box.
// A box that leaves its fattened leaf is put in again and met against both trees; Bullet walks
// each tree as pairs of nodes, this walks it as nodes against the one leaf, in the same order, so
// the pair cache receives the same pairs in the same order and every later step stays the same.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

namespace engine {

class StepBroadphase final : public btDbvtBroadphase {
public:
    StepBroadphase();
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

private:
    // Hands the pair cache every leaf of `tree` whose box meets `leaf`'s (the leaf itself excepted).
    void PairLeafWith(const btDbvt& tree, const btDbvtNode* leaf);

    std::vector<const btDbvtNode*> stack_;  // the walk's nodes still to visit
};

}  // namespace engine
