/*
 * Decides, for broadphase pairs with a trigger in them, which collider slots touch. Test attaches
 * a TriggerPairAlgorithm to the pair on first use and then runs it; the algorithm first tries the
 * shapes' cores and falls back to an inner Bullet algorithm for combinations the cores can't
 * answer. Algorithms enter and leave the owner's live_ list in their constructor and destructor,
 * and ForEachTouch reads the found touches from that list. The TriggerPairs object must therefore
 * outlive its algorithms.
 */
#include "engine/physics/TriggerPairs.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <new>

#include "engine/physics/ShapeCore.h"

namespace engine {

namespace {

// Bullet's collision world keeps the btCollisionObject in the proxy's untyped client pointer, so
// the cast holds for proxies of such objects only.
const btCollisionObject& ObjectOf(const btBroadphaseProxy* proxy) {
    return *static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

}  // namespace

TriggerPairs::TriggerPairs(btScalar slop, int algorithmPoolElementSize)
    : slop_(slop), poolElementSize_(algorithmPoolElementSize) {
    live_.reserve(1024);
}

// The flags of both objects are combined first, so one trigger on either side is enough.
bool TriggerPairs::IsTriggerPair(const btBroadphasePair& pair) {
    const int flags = ObjectOf(pair.m_pProxy0).getCollisionFlags() | ObjectOf(pair.m_pProxy1).getCollisionFlags();
    return (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Pass only pairs whose m_algorithm is null or was made here: the static cast below has no check
// and would misread one of Bullet's own algorithms.
bool TriggerPairs::Test(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const btCollisionObject& a = ObjectOf(pair.m_pProxy0);
    const btCollisionObject& b = ObjectOf(pair.m_pProxy1);
    if (!pair.m_algorithm) {
        // The dispatcher's pool serves algorithms up to its element size; a larger one is freed
        // through the same call (the dispatcher knows which memory is its pool's).
        void* mem = static_cast<int>(sizeof(TriggerPairAlgorithm)) <= poolElementSize_
                        ? dispatcher.allocateCollisionAlgorithm(sizeof(TriggerPairAlgorithm))
                        : btAlignedAlloc(sizeof(TriggerPairAlgorithm), 16);
        // Built in place in the dispatcher's memory, so it must be ended by a destructor call and
        // freeCollisionAlgorithm, not by delete.
        pair.m_algorithm = new (mem) TriggerPairAlgorithm(dispatcher, *this);
    }
    auto& alg = *static_cast<TriggerPairAlgorithm*>(pair.m_algorithm);
    // Two resting objects keep what they found, as Bullet leaves a pair of sleeping bodies untested.
    if (!dispatcher.needsCollision(&a, &b)) return alg.exact();
    return alg.Run(a, b, info);
}

// A pair that was not tested yet has no algorithm and nothing to forget. The cast needs the same
// kind of pair as Test does.
void TriggerPairs::Forget(btBroadphasePair& pair) {
    if (pair.m_algorithm) static_cast<TriggerPairAlgorithm*>(pair.m_algorithm)->Forget();
}

TriggerPairAlgorithm::TriggerPairAlgorithm(btCollisionDispatcher& dispatcher, TriggerPairs& owner) : owner_(owner) {
    m_dispatcher = &dispatcher;
    // The index is taken before the push, so it names the slot this algorithm is about to fill.
    index_ = owner_.live_.size();
    owner_.live_.push_back(this);
}

// Leaves the list in constant time by moving the last entry into the freed slot: with five entries
// and index_ 1, entry 4 moves to slot 1 and its index_ becomes 1. When this is the last entry it
// overwrites itself and is popped. The list's order, and so the order of ForEachTouch, can change
// here.
TriggerPairAlgorithm::~TriggerPairAlgorithm() {
    DropInner();
    std::vector<TriggerPairAlgorithm*>& live = owner_.live_;
    TriggerPairAlgorithm* last = live.back();
    live[index_] = last;
    last->index_ = index_;
    live.pop_back();
}

// Bullet's result object is left unused, since touches are kept in this object and the inner
// algorithm gets a result of its own.
void TriggerPairAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                            const btCollisionObjectWrapper* body1Wrap,
                                            const btDispatcherInfo& dispatchInfo, btManifoldResult*) {
    Run(*body0Wrap->getCollisionObject(), *body1Wrap->getCollisionObject(), dispatchInfo);
}

void TriggerPairAlgorithm::getAllContactManifolds(btManifoldArray& manifoldArray) {
    if (inner_) inner_->getAllContactManifolds(manifoldArray);
}

bool TriggerPairAlgorithm::Run(const btCollisionObject& a, const btCollisionObject& b, const btDispatcherInfo& info) {
    // Cleared before the test because the compound path counts upwards from here, and because a
    // fallback to Bullet must leave no exact touches behind.
    touchCount_ = 0;
    if (TestExactly(a, b)) {
        // An inner algorithm left from an earlier step would still hold its manifold, and exact()
        // would go on returning false.
        DropInner();
        return true;
    }
    RunBullets(a, b, info);
    return false;
}

void TriggerPairAlgorithm::Forget() {
    touchCount_ = 0;  // Bullet's contacts, if any, are cleared through getAllContactManifolds
}

// The result says whether the cores could answer, not whether anything touches: true with
// touchCount_ at 0 means the shapes are apart.
bool TriggerPairAlgorithm::TestExactly(const btCollisionObject& a, const btCollisionObject& b) {
    const btCollisionShape* shapeA = a.getCollisionShape();
    const btCollisionShape* shapeB = b.getCollisionShape();
    if (shapeA->isCompound() && shapeB->isCompound()) return false;
    // The trigger is a shape of its own; the other side may be a body of several parts.
    const bool swapped = shapeA->isCompound();
    // From here the single shape comes first whatever the pair's order, so side 0 of a touch is
    // its slot and side 1 that of the other shape or part.
    const btCollisionObject& single = swapped ? b : a;
    const btCollisionObject& other = swapped ? a : b;
    const btCollisionShape& singleShape = *single.getCollisionShape();
    ShapeCore core;
    if (!CoreOf(singleShape, single.getWorldTransform(), core)) return false;
    const btCollisionShape& otherShape = *other.getCollisionShape();
    const btScalar slop = owner_.slop_;
    if (!otherShape.isCompound()) {
        ShapeCore part;
        if (!CoreOf(otherShape, other.getWorldTransform(), part) || !CoresComparable(core, part)) return false;
        if (CoresTouch(core, part, slop)) {
            touches_[0][0] = singleShape.getUserIndex();
            touches_[0][1] = otherShape.getUserIndex();
            touchCount_ = 1;
        }
        return true;
    }
    const auto& compound = static_cast<const btCompoundShape&>(otherShape);
    const int n = compound.getNumChildShapes();
    // Each part adds at most one touch, so this limit also keeps touches_ from overflowing: 8
    // parts are tested here, 9 go to Bullet.
    if (n > kMaxTouches) return false;
    // The whole compound is checked before any part is tested. Giving up halfway would leave
    // touches counted here beside Bullet's contacts for the same pair.
    for (int i = 0; i < n; ++i)
        if (!CoresComparable(core.kind, compound.getChildShape(i)->getShapeType())) return false;
    for (int i = 0; i < n; ++i) {
        const btCollisionShape* child = compound.getChildShape(i);
        // The same rule Bullet's compound algorithm asks of each part.
        if (gCompoundChildShapePairCallback && !gCompoundChildShapePairCallback(&singleShape, child)) continue;
        ShapeCore part;
        CoreOf(*child, other.getWorldTransform() * compound.getChildTransform(i), part);
        if (!CoresTouch(core, part, slop)) continue;
        touches_[touchCount_][0] = singleShape.getUserIndex();
        touches_[touchCount_][1] = child->getUserIndex();
        ++touchCount_;
    }
    return true;
}

void TriggerPairAlgorithm::RunBullets(const btCollisionObject& a, const btCollisionObject& b,
                                      const btDispatcherInfo& info) {
    btCollisionObjectWrapper w0(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
    // The inner algorithm is kept from step to step, so its contacts can persist. No shared
    // manifold is passed in, which leaves it to make its own.
    if (!inner_) inner_ = m_dispatcher->findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!inner_) return;
    btManifoldResult result(&w0, &w1);
    inner_->processCollision(&w0, &w1, info, &result);
}

void TriggerPairAlgorithm::DropInner() {
    if (!inner_) return;
    // The dispatcher only takes back the memory, so the destructor has to run first. Clearing the
    // pointer then lets RunBullets look up a fresh algorithm later.
    inner_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(inner_);
    inner_ = nullptr;
}

}  // namespace engine
