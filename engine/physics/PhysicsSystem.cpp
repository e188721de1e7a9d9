#include "engine/physics/PhysicsSystem.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <LinearMath/btPoolAllocator.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CompoundPairAlgorithm.h"
#include "engine/physics/OverlapQuery.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/RayWalk.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SolverOrder.h"
#include "engine/physics/StepBroadphase.h"
#include "engine/physics/TriggerPairs.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

KV_REGISTER_SYSTEM(PhysicsSystem);

namespace {

// Contact points closer than this count as touching (Bullet keeps points a little apart too).
constexpr float kTouchSlop = 0.01f;
constexpr float kMaxQueryDistance = 100000.0f;

// Broadphase: drops pairs that can never interact (two colliders without bodies, or one body with
// itself); the finer rules run each step in the near callback, so a changed rule applies at once.
struct OverlapFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsSystem* sys = PhysicsSystem::Active();
        if (!sys) return true;
        return sys->BroadphaseAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                      static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

void ClearManifolds(btBroadphasePair& pair) {
    if (!pair.m_algorithm) return;
    if (TriggerPairs::IsTriggerPair(pair)) TriggerPairs::Forget(pair);
    static btManifoldArray manifolds;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

// How far an object has changed for the narrow phase: Bullet counts every new pose and shape of an
// object, and a compound counts every change of its children. Only for objects Bullet never moves
// itself (static and kinematic ones: they move only where this system places them).
uint32_t ChangeCount(const btCollisionObject& o) {
    uint32_t n = static_cast<uint32_t>(o.getUpdateRevisionInternal());
    if (const btCollisionShape* shape = o.getCollisionShape(); shape->isCompound())
        n += static_cast<uint32_t>(static_cast<const btCompoundShape*>(shape)->getUpdateRevision());
    return n;
}

// The pair's mark of its last narrow-phase test, kept in the pair's free slot: both objects' change
// counts, never 0 (Bullet starts every new pair at 0, which means "not tested").
static_assert(sizeof(void*) >= sizeof(uint64_t), "the test mark needs a 64-bit slot");
uintptr_t TestMark(const btCollisionObject& a, const btCollisionObject& b) {
    const uint64_t mark = (uint64_t{ChangeCount(a) | 0x80000000u} << 32) | (ChangeCount(b) | 0x80000000u);
    return static_cast<uintptr_t>(mark);
}

// A pair of two objects Bullet does not integrate can touch only through a trigger (solid pairs need
// a dynamic body), and its test gives the same contacts as long as neither object moved or changed
// shape. Such a pair (a parked car in a road volume, an idle body in a room volume) keeps its contacts
// from its last test, and so does a trigger pair with a body Bullet integrates while both objects
// stand exactly where they stood at that test (RestingTriggerPairs); everything else is tested each step.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    PhysicsSystem* sys = PhysicsSystem::Active();
    if (!sys) return;
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    bool allowed = sys->PairAllowed(a, b);
    if (!allowed || sys->filterChanged()) ClearManifolds(pair);
    if (!allowed) {
        pair.m_internalInfo1 = nullptr;
        return;
    }
    const bool still = a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject();
    const uintptr_t mark = still ? TestMark(*a, *b) : 0;
    if (still && pair.m_algorithm && !sys->filterChanged() &&
        reinterpret_cast<uintptr_t>(pair.m_internalInfo1) == mark)
        return;
    if (!still && !sys->filterChanged() && sys->restingTriggers().Unmoved(pair)) return;
    if (TriggerPairs::IsTriggerPair(pair)) {
        const bool exact = sys->triggerPairs().Test(pair, dispatcher, info);
        pair.m_internalInfo1 = still ? reinterpret_cast<void*>(mark) : exact ? nullptr : sys->restingTriggers().Tested(pair);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    pair.m_internalInfo1 = still ? reinterpret_cast<void*>(mark) : sys->restingTriggers().Tested(pair);
}

bool ChildShapesAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    const PhysicsSystem* sys = PhysicsSystem::Active();
    return !sys || sys->ShapesAllowed(a, b);
}

int SlotOfWrapper(const PhysicsSystem& sys, const btCollisionObjectWrapper* w, int index) {
    int slot = w->getCollisionShape()->getUserIndex();
    return slot >= 0 ? slot : sys.SlotOf(w->getCollisionObject(), index);
}

// Friction and bounce of a new contact from the two colliders' materials and their combine modes.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    const PhysicsSystem* sys = PhysicsSystem::Active();
    if (!sys) return false;
    const Collider* a = sys->ColliderAtSlot(SlotOfWrapper(*sys, w0, index0));
    const Collider* b = sys->ColliderAtSlot(SlotOfWrapper(*sys, w1, index1));
    if (!a || !b) return false;
    cp.m_combinedFriction = PhysicMaterial::CombinedFriction(a->material, b->material);
    cp.m_combinedRestitution = PhysicMaterial::CombinedBounciness(a->material, b->material);
    return true;
}

// The world Bullet steps, less two costs of its box update before each step, which visits every
// active object (kinematic ones never sleep):
// - A body without colliders (an NPC whose capsule is off) has Bullet's empty shape, which meets
//   nothing, no query reports and whose pairs the overlap filter refuses; Bullet would move its box
//   in the broadphase and search the trees for its pairs on every step it walks. Its box is placed
//   again when it gets a shape, because that adds it to the world anew.
// - Kinematic bodies and colliders move only where this system places them; one whose box is the
//   same as the broadphase holds is left alone (Bullet would only take it out of its list of
//   resting proxies and put it back).
// - A collider without a body of its own (a wall, a room volume, a trigger carried by a body) gets its
//   box from this system each time it places it, and Bullet never moves it: it is not visited at all.
class StepWorld final : public btDiscreteDynamicsWorld {
public:
    StepWorld(btCollisionDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
              btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), dispatcher_(*dispatcher) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = new (btAlignedAlloc(sizeof(OrderedIslandManager), 16)) OrderedIslandManager();
    }

    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        solverOrder_.SortManifolds(dispatcher_);
    }

    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
            if (o->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT) continue;
            if (o->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE) continue;
            if (o->isStaticOrKinematicObject())
                PlaceStillBox(*o);
            else
                updateSingleAabb(o);
        }
    }

private:
    // updateSingleAabb for a static or kinematic object (Bullet widens no such box by its motion),
    // with the box worked out once: left alone when it is the one the broadphase holds.
    void PlaceStillBox(btCollisionObject& o) {
        btBroadphaseProxy* proxy = o.getBroadphaseHandle();
        if (!proxy) {
            updateSingleAabb(&o);
            return;
        }
        btVector3 lo, hi;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        lo -= threshold;
        hi += threshold;
        if (lo == proxy->m_aabbMin && hi == proxy->m_aabbMax) return;
        // Bullet's own path stops and reports a kinematic object with an absurd box.
        if (!o.isStaticObject() && (hi - lo).length2() >= btScalar(1e12)) {
            updateSingleAabb(&o);
            return;
        }
        m_broadphasePairCache->setAabb(proxy, lo, hi, m_dispatcher1);
    }

    btCollisionDispatcher& dispatcher_;
    SolverOrder solverOrder_;
};

}  // namespace

PhysicsSystem::PhysicsSystem() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    triggerPairs_ = std::make_unique<TriggerPairs>(kTouchSlop, config_->getCollisionAlgorithmPool()->getElementSize());
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<StepBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<StepWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<OverlapFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    dispatcher_->setNearCallback(&NearCallback);
    CompoundPairAlgorithm::Register(*dispatcher_, *config_);
    world_->setGravity(ToBt(gravity_));
    world_->setForceUpdateAllAabbs(false);
    gCompoundChildShapePairCallback = &ChildShapesAllowed;
    gContactAddedCallback = &CombineMaterials;
    for (int layer = 0; layer < Layers::kCount; ++layer) layerMatrix_[layer] = Layers::IgnoredBy(layer);
    pairs_.reserve(256);
    newPairs_.reserve(256);
    contacts_.reserve(1024);
    newContacts_.reserve(1024);
    events_.reserve(256);
    writeOrder_.reserve(256);
    queryHits_.reserve(64);
    rayStack_.reserve(256);
    overlapSlots_.reserve(64);
    active_ = this;
}

PhysicsSystem::~PhysicsSystem() {
    // Components outlive nothing here: the engine destroys objects before its systems, and each
    // collider and body takes its Bullet objects out of the world as it goes.
    if (active_ == this) active_ = nullptr;
    gCompoundChildShapePairCallback = nullptr;
    gContactAddedCallback = nullptr;
    for (int i = world_->getNumConstraints() - 1; i >= 0; --i) world_->removeConstraint(world_->getConstraint(i));
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
        world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

void PhysicsSystem::setGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
}

void PhysicsSystem::OnFixedStep(float dt) {
    Simulate(dt);
}

void PhysicsSystem::Simulate(float dt) {
    if (dt <= 0 || stepping_) return;
    SyncBeforeStep(dt);
    restingTriggers_.NextStep();
    stepping_ = true;
    world_->stepSimulation(dt, 0, dt);
    stepping_ = false;
#if KV_PHYSICS_CHECKS
    ReportUnsimulatedBodies();
#endif
    filterChanged_ = false;
    WriteBackBodies();
    GatherPairs();
    RaiseEvents();
}

// ---------------------------------------------------------------------------------------------
// Layers and pair rules

void PhysicsSystem::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        LogError("Physics.IgnoreLayerCollision: layers must be 0..31 (got {}, {})", layerA, layerB);
        return;
    }
    uint32_t bitB = 1u << layerB, bitA = 1u << layerA;
    layerMatrix_[layerA] = ignore ? (layerMatrix_[layerA] | bitB) : (layerMatrix_[layerA] & ~bitB);
    layerMatrix_[layerB] = ignore ? (layerMatrix_[layerB] | bitA) : (layerMatrix_[layerB] & ~bitA);
    filterChanged_ = true;
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (layerMatrix_[layerA] & (1u << layerB)) != 0;
}

uint64_t PhysicsSystem::PairKey(uint64_t a, uint64_t b) {
    if (a > b) std::swap(a, b);
    return (a << 32) ^ b;
}

void PhysicsSystem::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    uint64_t key = PairKey(a.colliderId(), b.colliderId());
    auto it = std::lower_bound(ignoredPairs_.begin(), ignoredPairs_.end(), key);
    bool present = it != ignoredPairs_.end() && *it == key;
    if (ignore && !present) ignoredPairs_.insert(it, key);
    if (!ignore && present) ignoredPairs_.erase(it);
    filterChanged_ = true;
}

void PhysicsSystem::ForgetIgnoredPairsOf(const Collider& c) {
    uint64_t id = c.colliderId();
    ignoredPairs_.erase(std::remove_if(ignoredPairs_.begin(), ignoredPairs_.end(),
                                       [id](uint64_t key) { return (key >> 32) == id || (key & 0xffffffffull) == id; }),
                        ignoredPairs_.end());
}

bool PhysicsSystem::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return std::binary_search(ignoredPairs_.begin(), ignoredPairs_.end(), PairKey(a.colliderId(), b.colliderId()));
}

const Collider* PhysicsSystem::ColliderAtSlot(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(colliders_.size())) return nullptr;
    return colliders_[static_cast<size_t>(slot)].ref.get();
}

int PhysicsSystem::SlotOf(const btCollisionObject* obj, int index) const {
    if (!obj) return -1;
    if (obj->getUserIndex() >= 0) return obj->getUserIndex();
    const btCollisionShape* shape = obj->getCollisionShape();
    if (!shape || !shape->isCompound()) return -1;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (index < 0 || index >= compound->getNumChildShapes()) return -1;
    return compound->getChildShape(index)->getUserIndex();
}

namespace {
bool BodyIsDynamic(const std::vector<Ref<Rigidbody>>& bodies, int slot) {
    if (slot < 0 || slot >= static_cast<int>(bodies.size())) return false;
    const Rigidbody* rb = bodies[static_cast<size_t>(slot)].get();
    return rb && !rb->isKinematic;
}
// A body without colliders (an NPC whose capsule is off) gets its shape back only by entering the
// world again, which finds its pairs anew, so its pairs would only be churned and never touch.
bool Shapeless(const btCollisionObject* o) {
    return o->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE;
}
}  // namespace

bool PhysicsSystem::BroadphaseAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    if (Shapeless(a) || Shapeless(b)) return false;
    int sa = a->getUserIndex(), sb = b->getUserIndex();
    int bodyA = sa >= 0 ? colliders_[static_cast<size_t>(sa)].bodySlot : a->getUserIndex2();
    int bodyB = sb >= 0 ? colliders_[static_cast<size_t>(sb)].bodySlot : b->getUserIndex2();
    if (bodyA < 0 && bodyB < 0) return false;
    return bodyA != bodyB;
}

bool PhysicsSystem::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    int sa = a->getUserIndex(), sb = b->getUserIndex();
    if (sa >= 0 && sb >= 0) return ShapesAllowed(a->getCollisionShape(), b->getCollisionShape());
    int bodyA = sa >= 0 ? colliders_[static_cast<size_t>(sa)].bodySlot : a->getUserIndex2();
    int bodyB = sb >= 0 ? colliders_[static_cast<size_t>(sb)].bodySlot : b->getUserIndex2();
    if (bodyA >= 0 && bodyA == bodyB) return false;
    // A standalone collider against a body: triggers always meet bodies; solid ones need a dynamic body.
    // A collider slot on a body object means a body simulated as that one collider's shape.
    bool dynamic = BodyIsDynamic(bodies_, bodyA) || BodyIsDynamic(bodies_, bodyB);
    if (sa >= 0) return colliders_[static_cast<size_t>(sa)].trigger || dynamic;
    if (sb >= 0) return colliders_[static_cast<size_t>(sb)].trigger || dynamic;
    return dynamic;
}

bool PhysicsSystem::ShapesAllowed(const btCollisionShape* shapeA, const btCollisionShape* shapeB) const {
    int sa = shapeA->getUserIndex(), sb = shapeB->getUserIndex();
    if (sa < 0 || sb < 0 || sa == sb) return sa != sb;
    if (sa >= static_cast<int>(colliders_.size()) || sb >= static_cast<int>(colliders_.size())) return false;
    const ColliderEntry& ea = colliders_[static_cast<size_t>(sa)];
    const ColliderEntry& eb = colliders_[static_cast<size_t>(sb)];
    if (ea.bodySlot >= 0 && ea.bodySlot == eb.bodySlot) return false;
    if (ea.bodySlot < 0 && eb.bodySlot < 0) return false;
    if (GetIgnoreLayerCollision(ea.layer, eb.layer)) return false;
    if (!ignoredPairs_.empty() && std::binary_search(ignoredPairs_.begin(), ignoredPairs_.end(), PairKey(ea.id, eb.id)))
        return false;
    if (ea.trigger || eb.trigger) return true;
    return BodyIsDynamic(bodies_, ea.bodySlot) || BodyIsDynamic(bodies_, eb.bodySlot);
}

// ---------------------------------------------------------------------------------------------
// Registration

int PhysicsSystem::AcquireColliderSlot(Collider& c) {
    int slot;
    if (!freeColliderSlots_.empty()) {
        slot = freeColliderSlots_.back();
        freeColliderSlots_.pop_back();
    } else {
        slot = static_cast<int>(colliders_.size());
        colliders_.emplace_back();
    }
    ColliderEntry& e = colliders_[static_cast<size_t>(slot)];
    e = ColliderEntry{};
    e.ref = Ref<Collider>(&c);
    e.id = c.colliderId();
    return slot;
}

void PhysicsSystem::AddCollider(Collider& c) {
    if (c.slot_ >= 0) return;
    c.slot_ = AcquireColliderSlot(c);
    ++liveColliders_;
    Attach(c);
}

void PhysicsSystem::RemoveCollider(Collider& c) {
    if (c.slot_ < 0) return;
    int slot = c.slot_;
    Detach(c);
    c.slot_ = -1;
    EndPairsOf(slot);
    colliders_[static_cast<size_t>(slot)] = ColliderEntry{};
    freeColliderSlots_.push_back(slot);
    --liveColliders_;
}

Rigidbody* PhysicsSystem::FindBodyFor(const Collider& c) const {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
        if (rb && rb->slot_ >= 0) return rb;
    }
    return nullptr;
}

uint64_t PhysicsSystem::PoseStampOf(const Transform& t) {
    // The change count moves with every change of the transform or of any parent, and a new parent
    // is a change of its own, so one count stands for the whole chain.
    const uint64_t h = (1469598103934665603ull ^ t.changeCount()) * 1099511628211ull;
    return (h ^ reinterpret_cast<uintptr_t>(&t)) * 1099511628211ull;
}

void PhysicsSystem::BuildShape(Collider& c) {
    Vec3 scale = glm::abs(c.transform().lossyScale());
    c.shape_ = c.CreateShape(scale);
    c.shape_->setUserIndex(c.slot_);
    c.builtScale_ = scale;
    c.builtShapeKey_ = c.ShapeKey();
}

void PhysicsSystem::Attach(Collider& c) {
    ColliderEntry& e = colliders_[static_cast<size_t>(c.slot_)];
    e.layer = c.gameObject().layer();
    e.trigger = c.isTrigger;
    c.builtLayer_ = e.layer;
    c.builtTrigger_ = c.isTrigger;
    c.appliedMaterial_ = c.material;
    c.poseStamp_ = PoseStampOf(c.transform());
    e.shaped = c.HasWorldShape();
    if (!e.shaped) {
        e.bodySlot = -1;
        return;
    }
    BuildShape(c);
    Rigidbody* rb = c.CanJoinBody() || c.isTrigger ? FindBodyFor(c) : nullptr;
    e.bodySlot = rb ? rb->slot_ : -1;
    if (rb && !c.isTrigger) {
        c.body_ = Ref<Rigidbody>(rb);
        c.childIndex_ = rb->compound_->getNumChildShapes();
        btTransform local = rb->body_->getWorldTransform().inverse() *
                            ToBt(c.transform().TransformPoint(c.LocalCenter()), c.transform().rotation());
        rb->compound_->addChildShape(local, c.shape_.get());
        CommitBody(*rb);
        return;
    }
    c.object_ = std::make_unique<btCollisionObject>();
    c.object_->setCollisionShape(c.shape_.get());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object_->setCollisionFlags(flags);
    if (rb) c.object_->setActivationState(DISABLE_DEACTIVATION);
    c.object_->setUserIndex(c.slot_);
    c.object_->setUserIndex2(-1);
    c.object_->setWorldTransform(ToBt(c.transform().TransformPoint(c.LocalCenter()), c.transform().rotation()));
    world_->addCollisionObject(c.object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsSystem::Detach(Collider& c) {
    if (c.object_) {
        world_->removeCollisionObject(c.object_.get());
        c.object_.reset();
    }
    if (Rigidbody* rb = c.body_.get(); rb && rb->compound_ && c.childIndex_ >= 0) {
        btCompoundShape& compound = *rb->compound_;
        int index = c.childIndex_;
        compound.removeChildShapeByIndex(index);
        // Bullet moved the last child into the freed place: tell its collider.
        if (index < compound.getNumChildShapes()) {
            int movedSlot = compound.getChildShape(index)->getUserIndex();
            if (Collider* moved = colliders_[static_cast<size_t>(movedSlot)].ref.get()) moved->childIndex_ = index;
        }
        CommitBody(*rb);
    }
    c.body_ = {};
    c.childIndex_ = -1;
    c.shape_.reset();
}

void PhysicsSystem::ApplyMaterial(Collider& c) {
    c.appliedMaterial_ = c.material;
    if (c.slot_ < 0) return;
    // Contacts keep the friction they were made with: drop them so the new material applies now.
    btCollisionObject* obj = c.object_.get();
    if (!obj)
        if (Rigidbody* rb = c.body_.get()) obj = rb->body_.get();
    if (obj && obj->getBroadphaseHandle())
        world_->getPairCache()->cleanProxyFromPairs(obj->getBroadphaseHandle(), dispatcher_.get());
}

void PhysicsSystem::AddBody(Rigidbody& rb) {
    if (rb.slot_ >= 0) return;
    if (!freeBodySlots_.empty()) {
        rb.slot_ = freeBodySlots_.back();
        freeBodySlots_.pop_back();
        bodies_[static_cast<size_t>(rb.slot_)] = Ref<Rigidbody>(&rb);
    } else {
        rb.slot_ = static_cast<int>(bodies_.size());
        bodies_.emplace_back(&rb);
    }
    ++liveBodies_;
    rb.compound_ = std::make_unique<btCompoundShape>(true);
    rb.emptyShape_ = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, 0.0001f), nullptr, rb.emptyShape_.get());
    rb.body_ = std::make_unique<btRigidBody>(info);
    rb.body_->setUserIndex(-1);
    rb.body_->setUserIndex2(rb.slot_);
    rb.body_->setCollisionFlags(rb.body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    rb.body_->setSleepingThresholds(0.05f, 0.05f);
    rb.appliedCenterOfMass_ = rb.centerOfMass;
    rb.body_->setWorldTransform(ToBt(rb.transform().TransformPoint(rb.centerOfMass), rb.transform().rotation()));
    rb.body_->setInterpolationWorldTransform(rb.body_->getWorldTransform());
    rb.poseStamp_ = PoseStampOf(rb.transform());
    // The colliders join first, so the body enters the world once, with its whole shape.
    rb.holdCommit_ = true;
    RehomeCollidersUnder(rb);
    rb.holdCommit_ = false;
    rb.massDirty_ = true;
    ApplyBodySettings(rb, Time::fixedDeltaTime());
}

void PhysicsSystem::RehomeCollidersUnder(Rigidbody& rb) {
    std::vector<Collider*>& found = gatherScratch_;
    found.clear();
    rb.gameObject().GetComponentsInChildren<Collider>(found, true);
    for (Collider* c : found) {
        if (c->slot_ < 0 || !c->HasWorldShape()) continue;
        if (FindBodyFor(*c) != &rb) continue;
        Detach(*c);
        Attach(*c);
    }
}

void PhysicsSystem::RemoveBodyFromWorld(Rigidbody& rb) {
    if (!rb.inWorld_) return;
    world_->removeRigidBody(rb.body_.get());
    rb.inWorld_ = false;
}

void PhysicsSystem::RemoveBody(Rigidbody& rb) {
    if (rb.slot_ < 0) return;
    int slot = rb.slot_;
    DropJointsOf(rb.body_.get());
    // Its colliders go back to standing alone (or to a body further up); the body leaves as it is.
    rb.holdCommit_ = true;
    std::vector<Collider*> moved;
    for (ColliderEntry& e : colliders_)
        if (e.bodySlot == slot)
            if (Collider* c = e.ref.get()) moved.push_back(c);
    for (Collider* c : moved) Detach(*c);
    RemoveBodyFromWorld(rb);
    rb.body_.reset();
    rb.compound_.reset();
    rb.emptyShape_.reset();
    rb.holdCommit_ = false;
    rb.slot_ = -1;
    bodies_[static_cast<size_t>(slot)] = {};
    freeBodySlots_.push_back(slot);
    --liveBodies_;
    for (Collider* c : moved) Attach(*c);
}

namespace {
bool IsIdentity(const btTransform& t) {
    const btMatrix3x3& m = t.getBasis();
    constexpr float kSlack = 1e-5f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::abs(m[r][c] - (r == c ? 1.0f : 0.0f)) > kSlack) return false;
    return t.getOrigin().length2() <= kSlack * kSlack;
}
}  // namespace

btCollisionShape* PhysicsSystem::BodyShapeFor(const Rigidbody& rb) const {
    btCompoundShape& compound = *rb.compound_;
    if (compound.getNumChildShapes() == 0) return rb.emptyShape_.get();
    // A lone collider at the body's centre is simulated as its own shape: a compound of one costs
    // Bullet a child algorithm per pair in every step and query.
    if (compound.getNumChildShapes() == 1 && IsIdentity(compound.getChildTransform(0)))
        return compound.getChildShape(0);
    return &compound;
}

void PhysicsSystem::CommitBody(Rigidbody& rb) {
    if (!rb.body_ || rb.holdCommit_) return;
    btRigidBody& body = *rb.body_;
    btCollisionShape* shape = BodyShapeFor(rb);
    const bool dynamic = !rb.isKinematic;
    // Bullet sorts a body into the ones it simulates (or not) only as the body is added, and a shape
    // change needs new collision pairs: add it again in either case, with everything set first.
    const bool add = !rb.inWorld_ || body.getCollisionShape() != shape || rb.addedDynamic_ != dynamic;
    if (add) RemoveBodyFromWorld(rb);
    SetBodyShape(rb, shape);
    ApplyKinematicState(rb);
    ApplyMassProps(rb, shape);
    if (add) {
        // Our overlap filter rules every pair (a kinematic body still meets triggers and static
        // colliders), so every body takes the default group and mask.
        world_->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        rb.inWorld_ = true;
        rb.addedDynamic_ = !body.isStaticOrKinematicObject();
    } else {
        world_->updateSingleAabb(&body);
    }
    // After the add, which gives dynamic bodies the world's gravity whatever their setting; also
    // the gravity force Bullet keeps for the new mass.
    ApplyGravity(rb);
}

void PhysicsSystem::SetBodyShape(Rigidbody& rb, btCollisionShape* shape) {
    if (rb.body_->getCollisionShape() == shape) return;
    rb.body_->setCollisionShape(shape);
    // A body simulated as one collider's shape is known by that collider's slot, as a standalone one is.
    bool single = shape != rb.compound_.get() && shape != rb.emptyShape_.get();
    rb.body_->setUserIndex(single ? shape->getUserIndex() : -1);
}

void PhysicsSystem::ApplyKinematicState(Rigidbody& rb) {
    btRigidBody& body = *rb.body_;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(rb.isKinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
    if (rb.isKinematic == rb.appliedKinematic_) return;
    body.forceActivationState(rb.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    if (rb.isKinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    rb.appliedKinematic_ = rb.isKinematic;
    filterChanged_ = true;  // solid pairs with this body are allowed or not by whether it is dynamic
}

void PhysicsSystem::ApplyMassProps(Rigidbody& rb, const btCollisionShape* shape) {
    rb.compound_->recalculateLocalAabb();
    float mass = std::max(rb.mass, 0.0001f);
    btVector3 inertia(0, 0, 0);
    if (!rb.isKinematic) {
        if (shape == rb.emptyShape_.get())
            inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);  // a 0.5 m ball when there is no shape
        else
            rb.compound_->calculateLocalInertia(mass, inertia);  // the same inertia whichever shape simulates
    }
    // Mass 0 makes Bullet's body static: that is how a kinematic body stays out of the simulation.
    rb.body_->setMassProps(rb.isKinematic ? 0.0f : mass, inertia);
    rb.body_->updateInertiaTensor();
    rb.appliedMass_ = rb.mass;
    rb.massDirty_ = false;
}

bool PhysicsSystem::GravityChanged(const Rigidbody& rb) const {
    return rb.useGravity != rb.appliedGravity_ ||
           rb.body_->getGravity() != (rb.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
}

void PhysicsSystem::ApplyGravity(Rigidbody& rb) {
    btRigidBody& body = *rb.body_;
    const bool changed = GravityChanged(rb);
    int flags = body.getFlags();
    body.setFlags(rb.useGravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY));
    body.setGravity(rb.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
    rb.appliedGravity_ = rb.useGravity;
    if (changed) body.activate(true);  // a sleeping body would not notice
}

void PhysicsSystem::ReportUnsimulatedBodies() {
    ++simulatedStamp_;
    const btAlignedObjectArray<btRigidBody*>& simulated = world_->getNonStaticRigidBodies();
    for (int i = 0; i < simulated.size(); ++i) {
        const btRigidBody* body = simulated[i];
        int slot = body->getUserIndex2();  // -1 on bodies that tools add to the world themselves
        if (slot < 0 || slot >= static_cast<int>(bodies_.size())) continue;
        Rigidbody* rb = bodies_[static_cast<size_t>(slot)].get();
        if (rb && rb->body_.get() == body) rb->simulatedStamp_ = simulatedStamp_;
    }
    for (const Ref<Rigidbody>& ref : bodies_) {
        Rigidbody* rb = ref.get();
        if (!rb || !rb->body_ || rb->isKinematic || rb->reportedUnsimulated_) continue;
        if (rb->simulatedStamp_ == simulatedStamp_ && !rb->body_->isStaticOrKinematicObject()) continue;
        rb->reportedUnsimulated_ = true;
        LogError("Physics: the dynamic body of '{}' is not simulated (it stands frozen where it is)",
                 rb->gameObject().name());
    }
}

bool PhysicsSystem::Simulates(const Rigidbody& rb) const {
    const btRigidBody* body = rb.body_.get();
    if (!body || body->isStaticOrKinematicObject()) return false;
    int index = body->getWorldArrayIndex();
    if (index < 0 || index >= world_->getNumCollisionObjects()) return false;
    if (world_->getCollisionObjectArray()[index] != body) return false;
    // Bullet picks the bodies it integrates when they are added; this list is its own answer.
    const btAlignedObjectArray<btRigidBody*>& simulated = world_->getNonStaticRigidBodies();
    return simulated.findLinearSearch(const_cast<btRigidBody*>(body)) < simulated.size();
}

void PhysicsSystem::AddWheel(WheelCollider& w) {
    Ref<WheelCollider> ref(&w);
    if (std::find(wheels_.begin(), wheels_.end(), ref) == wheels_.end()) wheels_.push_back(ref);
}

void PhysicsSystem::RemoveWheel(WheelCollider& w) {
    Ref<WheelCollider> ref(&w);
    wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), ref), wheels_.end());
}

int PhysicsSystem::WheelsOnBody(const Rigidbody& rb) const {
    int n = 0;
    for (const Ref<WheelCollider>& ref : wheels_)
        if (const WheelCollider* w = ref.get(); w && w->attachedRigidbody() == &rb) ++n;
    return n;
}

void PhysicsSystem::AddJoint(CharacterJoint& j) {
    Ref<CharacterJoint> ref(&j);
    if (std::find(joints_.begin(), joints_.end(), ref) == joints_.end()) joints_.push_back(ref);
}

void PhysicsSystem::RemoveJoint(CharacterJoint& j) {
    j.DestroyConstraint(*world_);
    Ref<CharacterJoint> ref(&j);
    joints_.erase(std::remove(joints_.begin(), joints_.end(), ref), joints_.end());
}

void PhysicsSystem::DropJointsOf(const btRigidBody* body) {
    for (const Ref<CharacterJoint>& ref : joints_)
        if (CharacterJoint* j = ref.get(); j && j->Uses(body)) j->DestroyConstraint(*world_);
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsSystem::SyncBeforeStep(float dt) {
    // Bodies first: a moved child collider is placed relative to its body's new pose.
    SyncBodies(dt);
    SyncColliders();
    SyncJoints();
    for (size_t i = 0; i < wheels_.size(); ++i)
        if (WheelCollider* w = wheels_[i].get()) w->Simulate(*this, dt);
}

void PhysicsSystem::PlaceStandalone(Collider& c) {
    // A transform written again with the same pose (a camera at rest) leaves the collider alone, so
    // its resting pairs are not tested anew.
    const btTransform pose = ToBt(c.transform().TransformPoint(c.LocalCenter()), c.transform().rotation());
    if (SamePose(pose, c.object_->getWorldTransform())) return;
    c.object_->setWorldTransform(pose);
    world_->updateSingleAabb(c.object_.get());
}

bool PhysicsSystem::SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

void PhysicsSystem::UpdateChildTransform(Collider& c, Rigidbody& rb) {
    btTransform local = rb.body_->getWorldTransform().inverse() *
                        ToBt(c.transform().TransformPoint(c.LocalCenter()), c.transform().rotation());
    rb.compound_->updateChildTransform(c.childIndex_, local, true);
    // Bullet counts no change for a moved child: count one on the body, so its pairs are tested anew.
    rb.body_->setWorldTransform(rb.body_->getWorldTransform());
    if (BodyShapeFor(rb) != rb.body_->getCollisionShape()) CommitBody(rb);
}

namespace {
// The same answer as PhysicMaterial's ==, with the numbers (which the step compares for every
// collider) before the name.
bool SameMaterial(const PhysicMaterial& a, const PhysicMaterial& b) {
    return a.dynamicFriction == b.dynamicFriction && a.staticFriction == b.staticFriction &&
           a.bounciness == b.bounciness && a.frictionCombine == b.frictionCombine &&
           a.bounceCombine == b.bounceCombine && a.name == b.name;
}
}  // namespace

void PhysicsSystem::SyncColliders() {
    for (size_t slot = 0; slot < colliders_.size(); ++slot) {
        ColliderEntry& e = colliders_[slot];
        if (!e.shaped) continue;
        Collider* c = e.ref.get();
        if (!c) continue;
        const int layer = c->gameObject().layer();
        if (layer != e.layer) {
            e.layer = layer;
            c->builtLayer_ = layer;
            filterChanged_ = true;
        }
        if (!SameMaterial(c->material, c->appliedMaterial_)) ApplyMaterial(*c);
        const Transform& t = c->transform();
        bool rebuild = c->isTrigger != c->builtTrigger_ || c->ShapeKey() != c->builtShapeKey_;
        const uint64_t stamp = PoseStampOf(t);
        const bool moved = stamp != c->poseStamp_;
        if (moved && !rebuild) {
            Rigidbody* owner = c->body_.get();
            bool onOwnBody = owner && &owner->gameObject() == &c->gameObject();
            if (!onOwnBody) {
                Rigidbody* want = c->CanJoinBody() || c->isTrigger ? FindBodyFor(*c) : nullptr;
                int wantSlot = want ? want->slot_ : -1;
                rebuild = wantSlot != e.bodySlot;
            }
            rebuild = rebuild || glm::abs(t.lossyScale()) != c->builtScale_;
        }
        if (rebuild) {
            Detach(*c);
            Attach(*c);
            filterChanged_ = true;
            continue;
        }
        if (!moved) continue;
        c->poseStamp_ = stamp;
        if (c->object_) {
            PlaceStandalone(*c);
        } else if (Rigidbody* rb = c->body_.get(); rb && &rb->gameObject() != &c->gameObject()) {
            UpdateChildTransform(*c, *rb);
        }
    }
}

void PhysicsSystem::SyncBodies(float dt) {
    for (const Ref<Rigidbody>& ref : bodies_) {
        Rigidbody* rb = ref.get();
        if (!rb || !rb->body_) continue;
        ApplyBodySettings(*rb, dt);
        btRigidBody& body = *rb->body_;
        uint64_t stamp = PoseStampOf(rb->transform());
        if (rb->isKinematic) {
            if (rb->hasMoveTarget_ || rb->hasMoveRotation_ || stamp != rb->poseStamp_) {
                Vec3 p = rb->hasMoveTarget_ ? rb->movePosition_ : rb->transform().position();
                Quat q = rb->hasMoveRotation_ ? rb->moveRotation_ : rb->transform().rotation();
                const btTransform pose = ToBt(p + q * rb->centerOfMass, q);
                if (!SamePose(pose, body.getWorldTransform())) body.setWorldTransform(pose);
                rb->poseStamp_ = stamp;
            }
        } else if (rb->hasMoveTarget_ || rb->hasMoveRotation_ || stamp != rb->poseStamp_) {
            TeleportBody(*rb);
        }
        rb->preStepVelocity_ = FromBt(body.getLinearVelocity());
    }
}

void PhysicsSystem::TeleportBody(Rigidbody& rb) {
    btRigidBody& body = *rb.body_;
    Vec3 p = rb.hasMoveTarget_ ? rb.movePosition_ : rb.transform().position();
    Quat q = rb.hasMoveRotation_ ? rb.moveRotation_ : rb.transform().rotation();
    body.setWorldTransform(ToBt(p + q * rb.centerOfMass, q));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.activate(true);
    if (rb.inWorld_) world_->updateSingleAabb(&body);
    if (rb.hasMoveTarget_ || rb.hasMoveRotation_) {
        rb.transform().SetPositionAndRotation(p, q);
        rb.hasMoveTarget_ = rb.hasMoveRotation_ = false;
    }
    rb.poseStamp_ = PoseStampOf(rb.transform());
}

namespace {
// Bullet damps by (1 - d)^dt; this d makes one step lose dt * drag of the speed.
float DampingFor(float drag, float dt) {
    if (drag <= 0) return 0;
    float keep = std::max(0.0f, 1.0f - dt * drag);
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}
btVector3 LinearFactor(RigidbodyConstraints c) {
    return {HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}
btVector3 AngularFactor(RigidbodyConstraints c) {
    return {HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}
}  // namespace

void PhysicsSystem::ApplyBodySettings(Rigidbody& rb, float dt) {
    btRigidBody& body = *rb.body_;
    if (rb.mass <= 0) {
        LogError("Rigidbody on '{}': mass must be above 0 (got {}); using 0.0001", rb.gameObject().name(), rb.mass);
        rb.mass = 0.0001f;
    }
    if (rb.isKinematic != rb.appliedKinematic_ || rb.massDirty_ || rb.mass != rb.appliedMass_) CommitBody(rb);
    if (GravityChanged(rb)) ApplyGravity(rb);
    if (rb.drag != rb.appliedDrag_ || rb.angularDrag != rb.appliedAngularDrag_) {
        body.setDamping(DampingFor(rb.drag, dt), DampingFor(rb.angularDrag, dt));
        rb.appliedDrag_ = rb.drag;
        rb.appliedAngularDrag_ = rb.angularDrag;
    }
    if (rb.constraints != rb.appliedConstraints_ || rb.appliedMass_ < 0) {
        body.setLinearFactor(LinearFactor(rb.constraints));
        body.setAngularFactor(AngularFactor(rb.constraints));
        // Freezing also stops what already moves along the frozen axes.
        body.setLinearVelocity(body.getLinearVelocity() * LinearFactor(rb.constraints));
        body.setAngularVelocity(body.getAngularVelocity() * AngularFactor(rb.constraints));
        rb.appliedConstraints_ = rb.constraints;
    }
    if (rb.centerOfMass != rb.appliedCenterOfMass_) {
        // Bullet's body frame sits at the centre of mass: move it and shift the shapes the other way.
        Quat q = rb.transform().rotation();
        Vec3 delta = rb.centerOfMass - rb.appliedCenterOfMass_;
        btTransform shift = btTransform::getIdentity();
        shift.setOrigin(ToBt(-delta));
        for (int i = 0; i < rb.compound_->getNumChildShapes(); ++i)
            rb.compound_->updateChildTransform(i, shift * rb.compound_->getChildTransform(i), false);
        rb.compound_->recalculateLocalAabb();
        btTransform t = body.getWorldTransform();
        t.setOrigin(t.getOrigin() + ToBt(q * delta));
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        rb.appliedCenterOfMass_ = rb.centerOfMass;
        CommitBody(rb);
    }
}

void PhysicsSystem::SyncJoints() {
    for (const Ref<CharacterJoint>& ref : joints_)
        if (CharacterJoint* j = ref.get()) j->EnsureConstraint(*world_);
}

void PhysicsSystem::WriteBackBodies() {
    // Parents first: writing a parent moves its children, so a child body under a moving body
    // (a ragdoll's bones) is written after it and keeps its own simulated pose.
    writeOrder_.clear();
    for (size_t slot = 0; slot < bodies_.size(); ++slot) {
        Rigidbody* rb = bodies_[slot].get();
        if (!rb || !rb->body_) continue;
        if (rb->isKinematic) {
            WriteKinematicMove(*rb);
            continue;
        }
        if (!rb->body_->isActive()) continue;
        int depth = 0;
        for (const Transform* t = rb->transform().parent(); t; t = t->parent()) ++depth;
        writeOrder_.emplace_back(depth, static_cast<int>(slot));
    }
    std::sort(writeOrder_.begin(), writeOrder_.end());
    for (const auto& [depth, slot] : writeOrder_) {
        Rigidbody& rb = *bodies_[static_cast<size_t>(slot)].get();
        const btTransform& w = rb.body_->getWorldTransform();
        Quat q = FromBt(w.getRotation());
        rb.transform().SetPositionAndRotation(FromBt(w.getOrigin()) - q * rb.centerOfMass, q);
    }
    // Stamps after all writes, so the next step sees only moves made by the game.
    for (const auto& [depth, slot] : writeOrder_) {
        Rigidbody& rb = *bodies_[static_cast<size_t>(slot)].get();
        rb.poseStamp_ = PoseStampOf(rb.transform());
    }
}

void PhysicsSystem::WriteKinematicMove(Rigidbody& rb) {
    if (!rb.hasMoveTarget_ && !rb.hasMoveRotation_) return;
    Transform& t = rb.transform();
    t.SetPositionAndRotation(rb.hasMoveTarget_ ? rb.movePosition_ : t.position(),
                             rb.hasMoveRotation_ ? rb.moveRotation_ : t.rotation());
    rb.hasMoveTarget_ = rb.hasMoveRotation_ = false;
    rb.poseStamp_ = PoseStampOf(t);
}

// ---------------------------------------------------------------------------------------------
// Contacts, triggers and their hooks

bool PhysicsSystem::StartPair(int sa, int sb, Pair& pair, bool& swapped) const {
    if (sa < 0 || sb < 0 || sa == sb) return false;
    const ColliderEntry* ea = &colliders_[static_cast<size_t>(sa)];
    const ColliderEntry* eb = &colliders_[static_cast<size_t>(sb)];
    if (!ea->ref || !eb->ref) return false;
    swapped = eb->id < ea->id;
    if (swapped) std::swap(ea, eb);
    pair.slotA = swapped ? sb : sa;
    pair.slotB = swapped ? sa : sb;
    pair.idA = ea->id;
    pair.idB = eb->id;
    pair.a = ea->ref;
    pair.b = eb->ref;
    pair.trigger = ea->trigger || eb->trigger;
    auto velocityOf = [this](int bodySlot) {
        if (bodySlot < 0) return Vec3(0);
        const Rigidbody* rb = bodies_[static_cast<size_t>(bodySlot)].get();
        return rb ? rb->preStepVelocity_ : Vec3(0);
    };
    pair.velocityA = velocityOf(ea->bodySlot);
    pair.velocityB = velocityOf(eb->bodySlot);
    pair.firstContact = static_cast<int>(newContacts_.size());
    pair.contactCount = 0;
    return true;
}

void PhysicsSystem::GatherPairs() {
    newPairs_.clear();
    newContacts_.clear();
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int first = -1;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            if (m->getContactPoint(p).getDistance() <= kTouchSlop) {
                first = p;
                break;
            }
        }
        if (first < 0) continue;
        const btManifoldPoint& pt0 = m->getContactPoint(first);
        Pair pair;
        bool swapped = false;
        if (!StartPair(SlotOf(m->getBody0(), pt0.m_index0), SlotOf(m->getBody1(), pt0.m_index1), pair, swapped))
            continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > kTouchSlop) continue;
            Vec3 normal = FromBt(pt.m_normalWorldOnB);
            newContacts_.push_back({FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                                    swapped ? -normal : normal, pt.getDistance()});
        }
        pair.contactCount = static_cast<int>(newContacts_.size()) - pair.firstContact;
        newPairs_.push_back(pair);
    }
    // Trigger pairs answered from their shapes: touching, without contact points.
    triggerPairs_->ForEachTouch([this](int sa, int sb) {
        Pair pair;
        bool swapped = false;
        if (StartPair(sa, sb, pair, swapped)) newPairs_.push_back(pair);
    });
    std::sort(newPairs_.begin(), newPairs_.end());
    // One pair per collider couple (a mesh or compound can bring several manifolds).
    newPairs_.erase(
        std::unique(newPairs_.begin(), newPairs_.end(), [](const Pair& x, const Pair& y) { return x.sameAs(y); }),
        newPairs_.end());
}

void PhysicsSystem::RaiseEvents() {
    events_.clear();
    size_t i = 0, j = 0;
    while (i < newPairs_.size() || j < pairs_.size()) {
        if (j == pairs_.size() || (i < newPairs_.size() && newPairs_[i] < pairs_[j])) {
            events_.push_back({EventKind::Enter, newPairs_[i++]});
        } else if (i == newPairs_.size() || pairs_[j] < newPairs_[i]) {
            Pair ended = pairs_[j++];
            ended.contactCount = 0;
            events_.push_back({EventKind::Exit, ended});
        } else {
            events_.push_back({EventKind::Stay, newPairs_[i++]});
            ++j;
        }
    }
    std::swap(pairs_, newPairs_);
    std::swap(contacts_, newContacts_);
    for (size_t e = 0; e < events_.size(); ++e) {
        const PendingEvent& ev = events_[e];
        Dispatch(ev.kind, ev.pair,
                 ev.pair.contactCount > 0 ? &contacts_[static_cast<size_t>(ev.pair.firstContact)] : nullptr);
    }
}

void PhysicsSystem::EndPairsOf(int slot) {
    std::vector<Pair> ended;
    for (const Pair& p : pairs_)
        if (p.slotA == slot || p.slotB == slot) ended.push_back(p);
    if (ended.empty()) return;
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                [slot](const Pair& p) { return p.slotA == slot || p.slotB == slot; }),
                 pairs_.end());
    for (Pair& p : ended) {
        p.contactCount = 0;
        Dispatch(EventKind::Exit, p, nullptr);
    }
}

namespace {
constexpr size_t kDispatchTargets = 32;

Hook HookFor(bool trigger, int kind) {
    static const Hook kTrigger[] = {Hook::OnTriggerEnter, Hook::OnTriggerStay, Hook::OnTriggerExit};
    static const Hook kCollision[] = {Hook::OnCollisionEnter, Hook::OnCollisionStay, Hook::OnCollisionExit};
    return trigger ? kTrigger[kind] : kCollision[kind];
}

// Whether any component type overrides the hook. No game type hears a trigger's stay, so those
// events (most of a step's) reach nobody and are not delivered at all. Types only ever join.
bool SomeTypeHears(Hook hook) {
    static size_t counted = 0;
    static uint32_t heard = 0;
    const std::vector<const ComponentType*>& types = ComponentType::All();
    if (types.size() != counted) {
        heard = 0;
        for (const ComponentType* t : types) heard |= t->hooks();
        counted = types.size();
    }
    return (heard & static_cast<uint32_t>(hook)) != 0;
}
}  // namespace

void PhysicsSystem::Dispatch(EventKind kind, const Pair& pair, const RawContact* contacts) {
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    if (!a || !b) return;
    if (kind != EventKind::Exit && (a->slot_ < 0 || b->slot_ < 0)) return;
    if (!SomeTypeHears(HookFor(pair.trigger, static_cast<int>(kind)))) return;
    if (static_cast<int>(scratch_.size()) <= dispatchDepth_) {
        // Room for every listener a body may carry (the player's abilities each hear its triggers), so a
        // body's first event does not grow the list in the middle of play.
        scratch_.push_back(std::make_unique<DispatchScratch>());
        scratch_.back()->targets.reserve(kDispatchTargets);
    }
    DispatchScratch& scratch = *scratch_[static_cast<size_t>(dispatchDepth_)];
    ++dispatchDepth_;
    if (pair.trigger) {
        DeliverSide(*a, *b, kind, true, nullptr, scratch);
        DeliverSide(*b, *a, kind, true, nullptr, scratch);
    } else {
        // Most resting contacts (bodies on the ground) have no hook on either side: no report is built.
        const Hook hook = HookFor(false, static_cast<int>(kind));
        if (SideListens(*a, hook)) {
            FillCollision(scratch.collision, *a, *b, pair.velocityA, pair.velocityB, contacts, pair.contactCount, true);
            DeliverSide(*a, *b, kind, false, &scratch.collision, scratch);
        }
        // Side A's hooks may have destroyed either collider.
        a = pair.a.get();
        b = pair.b.get();
        if (a && b && SideListens(*b, hook)) {
            FillCollision(scratch.collision, *b, *a, pair.velocityB, pair.velocityA, contacts, pair.contactCount,
                          false);
            DeliverSide(*b, *a, kind, false, &scratch.collision, scratch);
        }
    }
    --dispatchDepth_;
}

void PhysicsSystem::FillCollision(Collision& out, Collider& self, Collider& other, const Vec3& selfVelocity,
                                  const Vec3& otherVelocity, const RawContact* contacts, int count, bool selfIsA) {
    out.collider = Ref<Collider>(&other);
    out.rigidbody = Ref<Rigidbody>(other.attachedRigidbody());
    out.transform = Ref<Transform>(&other.transform());
    out.gameObject = Ref<GameObject>(&other.gameObject());
    out.relativeVelocity = otherVelocity - selfVelocity;
    out.contacts.clear();
    for (int i = 0; i < count && contacts; ++i) {
        ContactPoint cp;
        cp.point = contacts[i].point;
        // Stored normals point from B to A; each side sees the normal pointing at itself.
        cp.normal = selfIsA ? contacts[i].normalOnB : -contacts[i].normalOnB;
        cp.separation = contacts[i].separation;
        cp.thisCollider = Ref<Collider>(&self);
        cp.otherCollider = Ref<Collider>(&other);
        out.contacts.push_back(cp);
    }
}

bool PhysicsSystem::Listens(const GameObject& go, Hook hook) {
    if (!go.activeInHierarchy()) return false;
    for (const auto& comp : go.components())
        if (!comp->isDestroying() && comp->type().overrides(hook)) return true;
    return false;
}

bool PhysicsSystem::SideListens(Collider& self, Hook hook) const {
    if (Listens(self.gameObject(), hook)) return true;
    const Rigidbody* rb = self.attachedRigidbody();
    return rb && &rb->gameObject() != &self.gameObject() && Listens(rb->gameObject(), hook);
}

void PhysicsSystem::DeliverSide(Collider& self, Collider& other, EventKind kind, bool trigger,
                                const Collision* collision, DispatchScratch& scratch) {
    GameObject& own = self.gameObject();
    DeliverTo(own, kind, trigger, other, collision, scratch);
    Rigidbody* rb = self.attachedRigidbody();
    if (rb && &rb->gameObject() != &own) DeliverTo(rb->gameObject(), kind, trigger, other, collision, scratch);
}

void PhysicsSystem::DeliverTo(GameObject& go, EventKind kind, bool trigger, Collider& other, const Collision* collision,
                              DispatchScratch& scratch) {
    if (!go.activeInHierarchy()) return;
    Hook hook = HookFor(trigger, static_cast<int>(kind));
    scratch.targets.clear();
    for (const auto& comp : go.components())
        if (!comp->isDestroying() && comp->type().overrides(hook)) scratch.targets.emplace_back(comp.get());
    Ref<Collider> otherRef(&other);
    for (size_t i = 0; i < scratch.targets.size(); ++i) {
        Component* c = scratch.targets[i].get();
        Collider* o = otherRef.get();
        if (!c || !o) continue;
        switch (hook) {
            case Hook::OnTriggerEnter:
                c->OnTriggerEnter(*o);
                break;
            case Hook::OnTriggerStay:
                c->OnTriggerStay(*o);
                break;
            case Hook::OnTriggerExit:
                c->OnTriggerExit(*o);
                break;
            case Hook::OnCollisionEnter:
                c->OnCollisionEnter(*collision);
                break;
            case Hook::OnCollisionStay:
                c->OnCollisionStay(*collision);
                break;
            case Hook::OnCollisionExit:
                c->OnCollisionExit(*collision);
                break;
            default:
                break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

bool PhysicsSystem::TriggerAllowed(bool isTrigger, QueryTriggerInteraction q) const {
    if (!isTrigger) return true;
    if (q == QueryTriggerInteraction::UseGlobal) return queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

bool PhysicsSystem::QueryAccepts(int slot, int layerMask, QueryTriggerInteraction q) const {
    if (slot < 0 || slot >= static_cast<int>(colliders_.size())) return false;
    const ColliderEntry& e = colliders_[static_cast<size_t>(slot)];
    if (!e.ref) return false;
    if ((static_cast<uint32_t>(layerMask) & (1u << e.layer)) == 0) return false;
    return TriggerAllowed(e.trigger, q);
}

void PhysicsSystem::FillHit(RaycastHit& out, int slot, const Vec3& point, const Vec3& normal, float distance) const {
    const ColliderEntry& e = colliders_[static_cast<size_t>(slot)];
    Collider* c = e.ref.get();
    out.point = point;
    out.normal = normal;
    out.distance = distance;
    out.collider = e.ref;
    out.rigidbody = Ref<Rigidbody>(c ? c->attachedRigidbody() : nullptr);
    out.transform = Ref<Transform>(c ? &c->transform() : nullptr);
}

void PhysicsSystem::SortHits() {
    std::sort(queryHits_.begin(), queryHits_.end(), [](const QueryHit& x, const QueryHit& y) {
        return x.hit.distance != y.hit.distance ? x.hit.distance < y.hit.distance : x.id < y.id;
    });
}

namespace {

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    PhysicsSystem& sys;
    const PhysicsSystem::QueryFilter& filter;
    float length;

    SweepCollector(PhysicsSystem& s, const PhysicsSystem::QueryFilter& f, float len) : sys(s), filter(f), length(len) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return sys.QueryMayAccept(filter, *obj);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A sweep that starts touching a collider does not report it.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        int slot = sys.SlotOf(r.m_hitCollisionObject, index);
        if (!sys.QueryAcceptsSlot(filter, slot)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        sys.PushQueryHit(slot, FromBt(r.m_hitPointLocal), FromBt(n.normalized()), r.m_hitFraction * length);
        return m_closestHitFraction;
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    PhysicsSystem& sys;
    const PhysicsSystem::QueryFilter& filter;
    const btCollisionObject* probe;

    OverlapCollector(PhysicsSystem& s, const PhysicsSystem::QueryFilter& f, const btCollisionObject* p)
        : sys(s), filter(f), probe(p) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return sys.QueryMayAccept(filter, *obj);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
        int slot = SlotOfWrapper(sys, other, firstIsProbe ? index1 : index0);
        if (sys.QueryAcceptsSlot(filter, slot)) sys.PushOverlap(slot);
        return 0;
    }
};

bool NormalizeDirection(const Vec3& direction, Vec3& out) {
    float len = glm::length(direction);
    if (!(len > 1e-8f)) return false;
    out = direction / len;
    return true;
}

float ClampDistance(float maxDistance) {
    if (!(maxDistance > 0)) return 0;
    return std::min(maxDistance, kMaxQueryDistance);
}

}  // namespace

bool PhysicsSystem::QueryMayAccept(const QueryFilter& f, const btCollisionObject& obj) const {
    if (obj.getUserIndex() >= 0) return QueryAcceptsSlot(f, obj.getUserIndex());
    // A body of several colliders: Bullet would test every part against the query's shape (a costly
    // test for the part the query starts in) only for the hits to be dropped by their colliders.
    const btCollisionShape* shape = obj.getCollisionShape();
    if (!shape->isCompound()) return true;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (QueryAcceptsSlot(f, compound->getChildShape(i)->getUserIndex())) return true;
    return false;
}

bool PhysicsSystem::QueryAcceptsSlot(const QueryFilter& f, int slot) const {
    if (!QueryAccepts(slot, f.layerMask, f.triggers)) return false;
    const ColliderEntry& e = colliders_[static_cast<size_t>(slot)];
    if (f.skipBody && (e.trigger || (e.bodySlot >= 0 && e.bodySlot == f.skipBody->slot_))) return false;
    return true;
}

void PhysicsSystem::PushQueryHit(int slot, const Vec3& point, const Vec3& normal, float distance) {
    const Collider* c = ColliderAtSlot(slot);
    if (!c) return;
    if (activeFilter_ && activeFilter_->skipInside && c->ContainsPoint(activeFilter_->origin)) return;
    QueryHit q;
    FillHit(q.hit, slot, point, normal, distance);
    q.id = c->colliderId();
    queryHits_.push_back(q);
}

void PhysicsSystem::PushOverlap(int slot) {
    overlapSlots_.emplace_back(colliders_[static_cast<size_t>(slot)].id, slot);
}

int PhysicsSystem::RunRay(const Vec3& origin, const Vec3& direction, float maxDistance, const QueryFilter& filter,
                          bool all, RayCandidate& nearest) {
    rayHits_.clear();
    Vec3 dir;
    float length = ClampDistance(maxDistance);
    if (!NormalizeDirection(direction, dir) || length <= 0) return 0;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayQuery ray(*this, filter, from, ToBt(dir), length, all ? &rayHits_ : nullptr);
    WalkRay(static_cast<const btDbvtBroadphase&>(*broadphase_), from, to, ray, rayStack_);
    if (all) {
        std::sort(rayHits_.begin(), rayHits_.end());
        return static_cast<int>(rayHits_.size());
    }
    if (!ray.hasNearest()) return 0;
    nearest = ray.nearest();
    return 1;
}

bool PhysicsSystem::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                            QueryTriggerInteraction triggers, RaycastHit* hit) {
    QueryFilter filter{layerMask, triggers, origin, true, nullptr};
    RayCandidate nearest;
    if (RunRay(origin, direction, maxDistance, filter, false, nearest) == 0) return false;
    if (hit) FillHit(*hit, nearest.slot, nearest.point, nearest.normal, nearest.distance);
    return true;
}

int PhysicsSystem::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
    QueryFilter filter{layerMask, triggers, origin, true, nullptr};
    RayCandidate unused;
    int n = RunRay(origin, direction, maxDistance, filter, true, unused);
    out.resize(rayHits_.size());
    for (size_t i = 0; i < rayHits_.size(); ++i) {
        const RayCandidate& h = rayHits_[i];
        FillHit(out[i], h.slot, h.point, h.normal, h.distance);
    }
    return n;
}

bool PhysicsSystem::WheelRay(const Vec3& origin, const Vec3& direction, float length, const Rigidbody* ownBody,
                             RaycastHit& hit) {
    QueryFilter filter{~0, QueryTriggerInteraction::Ignore, origin, false, ownBody};
    RayCandidate nearest;
    if (RunRay(origin, direction, length, filter, false, nearest) == 0) return false;
    FillHit(hit, nearest.slot, nearest.point, nearest.normal, nearest.distance);
    return true;
}

bool PhysicsSystem::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                               int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit) {
    queryHits_.clear();
    Vec3 dir;
    float length = ClampDistance(maxDistance);
    if (!(radius > 0)) {
        LogError("Physics.SphereCast: radius must be above 0 (got {})", radius);
        return false;
    }
    if (!NormalizeDirection(direction, dir) || length <= 0) return false;
    QueryFilter filter{layerMask, triggers, origin, true, nullptr};
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    activeFilter_ = &filter;
    SweepCollector collector(*this, filter, length);
    world_->convexSweepTest(&sphere, from, to, collector, 0);
    activeFilter_ = nullptr;
    if (queryHits_.empty()) return false;
    SortHits();
    if (hit) *hit = queryHits_.front().hit;
    return true;
}

int PhysicsSystem::RunOverlap(btCollisionShape& shape, const Vec3& center, const Quat& orientation, int layerMask,
                              QueryTriggerInteraction triggers, std::span<Ref<Collider>> out) {
    overlapSlots_.clear();
    QueryFilter filter{layerMask, triggers, center, false, nullptr};
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBt(center, orientation));
    OverlapCollector collector(*this, filter, &probe);
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        OverlapQuery(*this, filter, *world_, probe, static_cast<const btSphereShape&>(shape), collector, rayStack_)
            .Run();
    else
        world_->contactTest(&probe, collector);
    return FinishOverlap(out);
}

int PhysicsSystem::FinishOverlap(std::span<Ref<Collider>> out) {
    std::sort(overlapSlots_.begin(), overlapSlots_.end());
    overlapSlots_.erase(std::unique(overlapSlots_.begin(), overlapSlots_.end()), overlapSlots_.end());
    lastOverlapCount_ = static_cast<int>(overlapSlots_.size());
    size_t n = std::min(out.size(), overlapSlots_.size());
    for (size_t i = 0; i < n; ++i) out[i] = colliders_[static_cast<size_t>(overlapSlots_[i].second)].ref;
    return static_cast<int>(n);
}

int PhysicsSystem::OverlapSphere(const Vec3& center, float radius, int layerMask, QueryTriggerInteraction triggers,
                                 std::span<Ref<Collider>> out) {
    if (!(radius >= 0)) {
        LogError("Physics.OverlapSphere: radius must not be negative (got {})", radius);
        lastOverlapCount_ = 0;
        return 0;
    }
    btSphereShape sphere(std::max(radius, 1e-4f));
    return RunOverlap(sphere, center, Quat(1, 0, 0, 0), layerMask, triggers, out);
}

int PhysicsSystem::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation, int layerMask,
                              QueryTriggerInteraction triggers, std::span<Ref<Collider>> out) {
    Vec3 h = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
    btBoxShape box(ToBt(h));
    box.setMargin(0);
    return RunOverlap(box, center, orientation, layerMask, triggers, out);
}

}  // namespace engine
