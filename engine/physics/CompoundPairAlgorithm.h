#pragma once
// The narrow phase of a body of one collider (a compound shape holding one child, as a character's
// capsule above its feet) against a single shape. Bullet's compound algorithm walks the compound's
// child tree, builds a callback and works out the child's pose and both boxes twice per pair; a
// crowd of characters inside each other's greeting volumes brings hundreds of such pairs a step.
// This one does the same tests in the same order on the same numbers (so the same child pairs are
// made, kept and dropped, with the same contacts), each once. Compounds of several children, and
// queries that ask for closest points, go to Bullet's own algorithm.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

class btCollisionDispatcher;
class btCollisionConfiguration;

namespace engine {

class CompoundPairAlgorithm final : public btCompoundCollisionAlgorithm {
public:
    using btCompoundCollisionAlgorithm::btCompoundCollisionAlgorithm;

    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;

    // Makes the dispatcher use this algorithm wherever the configuration gives Bullet's compound one.
    static void Register(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);

private:
    void ProcessOnlyChild(const btCollisionObjectWrapper* compoundWrap, const btCollisionObjectWrapper* otherWrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut);
    void TestChild(const btCollisionObjectWrapper* compoundWrap, const btCollisionObjectWrapper* otherWrap,
                   const btTransform& childWorld, const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut);
};

}  // namespace engine
