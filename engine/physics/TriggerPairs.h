#pragma once
// The narrow phase of trigger pairs (a trigger volume against a body or another collider). A
// trigger has no contact response, so all its pair needs is whether the two shapes touch. Where
// both are spheres, capsules or boxes (or the body a compound of a few of them) that is worked out
// from the shapes' cores (ShapeCore): no contact points, no manifold, and nothing a trigger pair
// does can reorder the contacts the solver works through. Other shapes (meshes, two boxes) go to
// Bullet's own algorithm, whose contacts the step reads as before.
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>

struct btBroadphasePair;
class btCollisionDispatcher;
class btCollisionObject;

namespace engine {

class TriggerPairAlgorithm;

class TriggerPairs {
public:
    // A touch closer than `slop` counts, as it does for Bullet's contact points.
    TriggerPairs(btScalar slop, int algorithmPoolElementSize);
    TriggerPairs(const TriggerPairs&) = delete;
    TriggerPairs& operator=(const TriggerPairs&) = delete;

    // Whether one of the pair's objects is a trigger (no contact response).
    static bool IsTriggerPair(const btBroadphasePair& pair);
    // Tests a trigger pair; true when it was answered from the shapes alone (false: by Bullet's
    // algorithm, whose contacts stay in its manifold).
    bool Test(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    // Forgets what a trigger pair's exact test found (its rules changed; Bullet's contacts are
    // cleared through its manifolds).
    static void Forget(btBroadphasePair& pair);

    // Calls f(slotA, slotB) for every pair of collider slots the exact tests found touching.
    template <class F>
    void ForEachTouch(F&& f) const;

private:
    friend class TriggerPairAlgorithm;
    btScalar slop_;
    int poolElementSize_;
    std::vector<TriggerPairAlgorithm*> live_;
};

class TriggerPairAlgorithm final : public btCollisionAlgorithm {
public:
    static constexpr int kMaxTouches = 8;  // a body of more parts goes to Bullet's algorithm

    TriggerPairAlgorithm(btCollisionDispatcher& dispatcher, TriggerPairs& owner);
    ~TriggerPairAlgorithm() override;

    // The pair cache calls the near callback, which calls Run; this is for any other caller.
    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifoldArray) override;

    bool Run(const btCollisionObject& a, const btCollisionObject& b, const btDispatcherInfo& info);
    void Forget();
    bool exact() const { return inner_ == nullptr; }
    int touchCount() const { return touchCount_; }
    int touchSlot(int i, int side) const { return touches_[i][side]; }

private:
    bool TestExactly(const btCollisionObject& a, const btCollisionObject& b);
    void RunBullets(const btCollisionObject& a, const btCollisionObject& b, const btDispatcherInfo& info);
    void DropInner();

    TriggerPairs& owner_;
    size_t index_ = 0;  // place in the owner's list
    btCollisionAlgorithm* inner_ = nullptr;  // Bullet's algorithm, for shapes the exact test leaves
    int touchCount_ = 0;
    int touches_[kMaxTouches][2];  // collider slots of the touching shapes
};

template <class F>
void TriggerPairs::ForEachTouch(F&& f) const {
    for (const TriggerPairAlgorithm* alg : live_)
        for (int i = 0; i < alg->touchCount(); ++i) f(alg->touchSlot(i, 0), alg->touchSlot(i, 1));
}

}  // namespace engine
