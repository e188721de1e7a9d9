/*
 * Handles a one-child compound against another shape, handing other cases to Bullet's base
 * algorithm. Register puts the creators into the dispatcher, which then builds one of these per
 * matching pair. On each pass processCollision sorts out which side is the compound and brings the
 * child slot up to date; ProcessOnlyChild then refreshes old contacts, tests the boxes, runs
 * TestChild on overlap and finally drops a separated child pair. The child algorithm in slot 0
 * persists between passes and carries the contacts, so that order matters.
 */
#include "engine/physics/CompoundPairAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btAabbUtil2.h>

namespace engine {

namespace {

// No state of its own: it lives in the dispatcher's pool, sized for Bullet's algorithms.
static_assert(sizeof(CompoundPairAlgorithm) == sizeof(btCompoundCollisionAlgorithm));

// kSwapped tells the algorithm that the compound is the second body. The memory comes from the
// dispatcher, hence the placement new.
template <bool kSwapped>
struct CreateCompoundPair : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0Wrap,
                                                   const btCollisionObjectWrapper* body1Wrap) override {
        void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CompoundPairAlgorithm));
        return new (mem) CompoundPairAlgorithm(ci, body0Wrap, body1Wrap, kSwapped);
    }
};

// A compound whose child tree is a single leaf: the case this algorithm takes itself.
bool OnlyChild(const btCompoundShape& compound) {
    // The leaf's number is the child index. It must be 0 because the code below reads child 0 and
    // slot 0 directly. A compound made without a child tree fails here and goes to Bullet.
    const btDbvt* tree = compound.getDynamicAabbTree();
    return compound.getNumChildShapes() == 1 && tree && tree->m_root && tree->m_root->isleaf() &&
           tree->m_root->dataAsInt == 0;
}

// The world boxes of the child and of the other shape, worked out once for both of their uses.
struct PairBoxes {
    btVector3 childMin, childMax, otherMin, otherMax;
    bool made = false;

    void Make(const btCollisionShape& child, const btTransform& childWorld, const btCollisionObjectWrapper& other) {
        // The poses do not change while one pair is processed, so a second call can keep the first
        // result.
        if (made) return;
        child.getAabb(childWorld, childMin, childMax);
        other.getCollisionShape()->getAabb(other.getWorldTransform(), otherMin, otherMax);
        made = true;
    }
    bool Overlap() const { return TestAabbAgainstAabb2(childMin, childMax, otherMin, otherMax); }
};

}  // namespace

void CompoundPairAlgorithm::Register(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config) {
    // The dispatcher keeps pointers to these creators, so they must outlive it. They hold no
    // state, and several dispatchers can share them.
    static CreateCompoundPair<false> create;
    static CreateCompoundPair<true> createSwapped;
    // Compound against sphere serves as a probe for Bullet's general compound creator. Only type
    // pairs that return this same pointer are replaced, so a special creator, such as compound
    // against compound in Bullet's default configuration, stays in place.
    btCollisionAlgorithmCreateFunc* bullet = config.getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE,
                                                                                    SPHERE_SHAPE_PROXYTYPE);
    btCollisionAlgorithmCreateFunc* bulletSwapped = config.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE,
                                                                                           COMPOUND_SHAPE_PROXYTYPE);
    for (int type = 0; type < MAX_BROADPHASE_COLLISION_TYPES; ++type) {
        if (config.getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, type) == bullet)
            dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, type, &create);
        if (config.getCollisionAlgorithmCreateFunc(type, COMPOUND_SHAPE_PROXYTYPE) == bulletSwapped)
            dispatcher.registerCollisionCreateFunc(type, COMPOUND_SHAPE_PROXYTYPE, &createSwapped);
    }
}

void CompoundPairAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                             const btCollisionObjectWrapper* body1Wrap,
                                             const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    const btCollisionObjectWrapper* compoundWrap = m_isSwapped ? body1Wrap : body0Wrap;
    const btCollisionObjectWrapper* otherWrap = m_isSwapped ? body0Wrap : body1Wrap;
    const auto& compound = static_cast<const btCompoundShape&>(*compoundWrap->getCollisionShape());
    if (!OnlyChild(compound) || resultOut->m_closestPointDistanceThreshold != 0) {
        btCompoundCollisionAlgorithm::processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
        return;
    }
    // The compound changed since the child pairs were made: make them anew, as Bullet does.
    if (compound.getUpdateRevision() != m_compoundShapeRevision) {
        // The old child algorithm must be freed before its slot is reset. As the compound has a
        // child tree, Bullet's preallocation leaves the slot null, and TestChild fills it at the
        // first overlap.
        removeChildAlgorithms();
        preallocateChildAlgorithms(body0Wrap, body1Wrap);
        m_compoundShapeRevision = compound.getUpdateRevision();
    }
    // ProcessOnlyChild reads slot 0 unchecked, so exactly one slot must exist.
    if (m_childCollisionAlgorithms.size() != 1) {
        btCompoundCollisionAlgorithm::processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
        return;
    }
    ProcessOnlyChild(compoundWrap, otherWrap, dispatchInfo, resultOut);
}

void CompoundPairAlgorithm::ProcessOnlyChild(const btCollisionObjectWrapper* compoundWrap,
                                             const btCollisionObjectWrapper* otherWrap,
                                             const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    const auto& compound = static_cast<const btCompoundShape&>(*compoundWrap->getCollisionShape());
    // The child's kept contacts follow both objects' new poses first.
    if (btCollisionAlgorithm* algorithm = m_childCollisionAlgorithms[0]) {
        // Shared by all pairs to reuse its storage, since resize(0) keeps the capacity. Pairs must
        // therefore be processed one at a time.
        static btManifoldArray manifolds;
        manifolds.resize(0);
        algorithm->getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m) {
            if (!manifolds[m]->getNumContacts()) continue;
            // The result borrows each manifold just for the refresh, which updates the points and
            // drops those that have moved too far apart. It is cleared again so that the child
            // algorithm starts without a leftover manifold.
            resultOut->setPersistentManifold(manifolds[m]);
            resultOut->refreshContactPoints();
            resultOut->setPersistentManifold(nullptr);
        }
        manifolds.resize(0);
    }
    // The child tree's test: the other shape's box in the compound's space against the child's leaf.
    const btTransform otherInCompound = compoundWrap->getWorldTransform().inverse() * otherWrap->getWorldTransform();
    btVector3 localMin, localMax;
    // With no rotation, a compound at x = 10 and a sphere of radius 1 at x = 12 give a local box
    // from 1 to 3 on x.
    otherWrap->getCollisionShape()->getAabb(otherInCompound, localMin, localMax);
    const btScalar threshold = resultOut->m_closestPointDistanceThreshold;
    const btVector3 extra(threshold, threshold, threshold);
    localMin -= extra;
    localMax += extra;
    ATTRIBUTE_ALIGNED16(const btDbvtVolume) bounds = btDbvtVolume::FromMM(localMin, localMax);
    const btTransform childWorld = compoundWrap->getWorldTransform() * compound.getChildTransform(0);
    const btCollisionShape& child = *compound.getChildShape(0);
    PairBoxes boxes;
    // Two tests must pass: this one along the compound's axes and the next along the world's. When
    // the compound is rotated they can disagree, as each box is fitted to different axes.
    if (Intersect(compound.getDynamicAabbTree()->m_root->volume, bounds)) {
        // With no callback set, the pair is allowed. A refusal skips the contact test but does not
        // itself remove an existing child algorithm.
        const bool allowed =
            !gCompoundChildShapePairCallback || gCompoundChildShapePairCallback(otherWrap->getCollisionShape(), &child);
        if (allowed) {
            boxes.Make(child, childWorld, *otherWrap);
            if (boxes.Overlap()) TestChild(compoundWrap, otherWrap, childWorld, dispatchInfo, resultOut);
        }
    }
    // A child pair whose boxes no longer overlap goes, with its contacts.
    btCollisionAlgorithm* algorithm = m_childCollisionAlgorithms[0];
    // Read after the test above, which may have just created it. Null means there is nothing to
    // drop.
    if (!algorithm) return;
    // Does work only if the leaf test failed or the callback refused; otherwise the boxes are
    // already made.
    boxes.Make(child, childWorld, *otherWrap);
    if (boxes.Overlap()) return;
    // Pool memory is not deleted: the destructor runs first, then the dispatcher takes the block
    // back. The null slot lets TestChild make a new algorithm when the boxes meet again.
    algorithm->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(algorithm);
    m_childCollisionAlgorithms[0] = nullptr;
}

void CompoundPairAlgorithm::TestChild(const btCollisionObjectWrapper* compoundWrap,
                                      const btCollisionObjectWrapper* otherWrap, const btTransform& childWorld,
                                      const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    const auto& compound = static_cast<const btCompoundShape&>(*compoundWrap->getCollisionShape());
    // The wrapper below refers to this transform and to childWorld without copying them, so both
    // must stay alive until the child has been processed.
    btTransform preTransform = compound.getChildTransform(0);
    if (compoundWrap->m_preTransform) preTransform = preTransform * (*compoundWrap->m_preTransform);
    btCollisionObjectWrapper childWrap(compoundWrap, compound.getChildShape(0), compoundWrap->getCollisionObject(),
                                       childWorld, preTransform, -1, 0);
    // A reference to the slot, so that an algorithm found here is stored and reused on later
    // passes together with its contacts.
    btCollisionAlgorithm*& algorithm = m_childCollisionAlgorithms[0];
    if (!algorithm)
        algorithm = m_dispatcher->findAlgorithm(&childWrap, otherWrap, m_sharedManifold, BT_CONTACT_POINT_ALGORITHMS);
    // The contacts name the child as their part of the compound.
    const bool compoundFirst = resultOut->getBody0Internal() == compoundWrap->getCollisionObject();
    // The side is taken from the result's own body order, not from m_isSwapped, so the child
    // replaces the right wrapper. The previous one is kept for restoring.
    const btCollisionObjectWrapper* kept = compoundFirst ? resultOut->getBody0Wrap() : resultOut->getBody1Wrap();
    if (compoundFirst) {
        resultOut->setBody0Wrap(&childWrap);
        resultOut->setShapeIdentifiersA(-1, 0);
    } else {
        resultOut->setBody1Wrap(&childWrap);
        resultOut->setShapeIdentifiersB(-1, 0);
    }
    algorithm->processCollision(&childWrap, otherWrap, dispatchInfo, resultOut);
    // childWrap is on the stack, so the result must get its former wrapper back before this
    // returns.
    if (compoundFirst)
        resultOut->setBody0Wrap(kept);
    else
        resultOut->setBody1Wrap(kept);
}

}  // namespace engine
