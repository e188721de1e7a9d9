#pragma once
// The physics world and its step. One Bullet world is shared by every live scene: the game keeps
// its world scene and additive scenes loaded together and expects their bodies and queries to meet.
// The step (OnFixedStep, 0.02 s) syncs kinematic bodies and moved colliders from their transforms,
// runs the wheels, steps Bullet, writes dynamic bodies back to their transforms and raises the
// trigger and collision hooks. The step allocates nothing once its buffers have grown.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RestingTriggerPairs.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btDbvtNode;
struct btOverlapFilterCallback;
class btRigidBody;
class btTransform;

namespace engine {

class TriggerPairs;
class CharacterJoint;
class Collider;
class Component;
class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;
enum class Hook : uint32_t;

class PhysicsSystem final : public EngineSystem {
public:
    int order() const override { return kOrderPhysics; }
    PhysicsSystem();
    ~PhysicsSystem() override;

    // For benchmarks and tools that call Bullet directly (the world of every live scene).
    btDiscreteDynamicsWorld* World() const { return world_.get(); }

    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);
    bool queriesHitTriggers = true;

    void OnFixedStep(float dt) override;
    // Also used by tests that step physics without a frame.
    void Simulate(float dt);

    // The layer collision matrix and per-pair exceptions.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    // Drops a destroyed collider's exceptions.
    void ForgetIgnoredPairsOf(const Collider& c);

    // Queries (see Physics for the documented forms). Results are sorted by distance, then collider id.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    int RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                   QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers, RaycastHit* hit);
    int OverlapSphere(const Vec3& center, float radius, int layerMask, QueryTriggerInteraction triggers,
                      std::span<Ref<Collider>> out);
    int OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation, int layerMask,
                   QueryTriggerInteraction triggers, std::span<Ref<Collider>> out);
    // How many colliders the last overlap touched (it may exceed the buffer it filled).
    int lastOverlapCount() const { return lastOverlapCount_; }
    // A ray for wheels: skips triggers and the colliders of `ownBody`.
    bool WheelRay(const Vec3& origin, const Vec3& direction, float length, const Rigidbody* ownBody, RaycastHit& hit);

    // Registration, called by the components as they are enabled and disabled.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddWheel(WheelCollider& w);
    void RemoveWheel(WheelCollider& w);
    int WheelsOnBody(const Rigidbody& rb) const;
    void AddJoint(CharacterJoint& j);
    void RemoveJoint(CharacterJoint& j);
    // The one place that puts a body into the Bullet world: gives it its final shape, kinematic flag,
    // mass, inertia and gravity, and adds it again when Bullet must choose anew whether it simulates
    // it. Every change of mass, kinematic state, shape or colliders (and ResetInertiaTensor) ends here.
    void CommitBody(Rigidbody& rb);
    void ApplyMaterial(Collider& c);

    // Whether Bullet integrates the body as a dynamic one (Rigidbody::IsSimulated).
    bool Simulates(const Rigidbody& rb) const;

    // Counts for tests and the runner.
    int colliderCount() const { return liveColliders_; }
    int bodyCount() const { return liveBodies_; }
    int touchingPairCount() const { return static_cast<int>(pairs_.size()); }

    // Used by Bullet's callbacks and the query collectors.
    struct QueryFilter {
        int layerMask;
        QueryTriggerInteraction triggers;
        Vec3 origin;
        bool skipInside;            // casts skip colliders that contain their origin
        const Rigidbody* skipBody;  // wheel rays skip their own body and triggers
    };
    // A ray's hit before it becomes a RaycastHit.
    struct RayCandidate {
        int slot = -1;
        uint64_t id = 0;
        float distance = 0;
        Vec3 point{0, 0, 0};
        Vec3 normal{0, 0, 0};
        bool operator<(const RayCandidate& o) const {
            return distance != o.distance ? distance < o.distance : id < o.id;
        }
    };
    bool QueryAcceptsSlot(const QueryFilter& f, int slot) const;
    // Whether any collider of a candidate object can answer the query (the broadphase's early test).
    bool QueryMayAccept(const QueryFilter& f, const btCollisionObject& obj) const;
    uint64_t ColliderIdAt(int slot) const { return colliders_[static_cast<size_t>(slot)].id; }
    void PushQueryHit(int slot, const Vec3& point, const Vec3& normal, float distance);
    void PushOverlap(int slot);
    static PhysicsSystem* Active() { return active_; }
    bool BroadphaseAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    bool ShapesAllowed(const btCollisionShape* a, const btCollisionShape* b) const;
    bool filterChanged() const { return filterChanged_; }
    RestingTriggerPairs& restingTriggers() { return restingTriggers_; }
    TriggerPairs& triggerPairs() { return *triggerPairs_; }
    const Collider* ColliderAtSlot(int slot) const;
    int SlotOf(const btCollisionObject* obj, int index) const;

private:
    struct ColliderEntry {
        Ref<Collider> ref;
        uint64_t id = 0;
        int layer = 0;
        bool trigger = false;
        bool shaped = false;  // whether the collider has a shape in the world (wheels have none)
        int bodySlot = -1;
    };
    struct Pair {
        int slotA = -1;
        int slotB = -1;
        uint64_t idA = 0;
        uint64_t idB = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        int firstContact = 0;
        int contactCount = 0;
        Vec3 velocityA{0, 0, 0};
        Vec3 velocityB{0, 0, 0};
        bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
        bool sameAs(const Pair& o) const { return idA == o.idA && idB == o.idB; }
    };
    enum class EventKind { Enter, Stay, Exit };
    struct PendingEvent {
        EventKind kind;
        Pair pair;
    };
    struct RawContact {
        Vec3 point;
        Vec3 normalOnB;
        float separation;
    };
    struct DispatchScratch {
        Collision collision;
        std::vector<Ref<Component>> targets;
    };
    struct QueryHit {
        RaycastHit hit;
        uint64_t id;
    };

    void SyncBeforeStep(float dt);
    void SyncColliders();
    void SyncBodies(float dt);
    void SyncJoints();
    void WriteBackBodies();
    void WriteKinematicMove(Rigidbody& rb);
    // A pair of the two collider slots (ordered by collider id), without contacts yet.
    bool StartPair(int sa, int sb, Pair& pair, bool& swapped) const;
    void GatherPairs();
    void RaiseEvents();
    void Dispatch(EventKind kind, const Pair& pair, const RawContact* contacts);
    void DeliverTo(GameObject& go, EventKind kind, bool trigger, Collider& other, const Collision* collision,
                   DispatchScratch& scratch);
    void DeliverSide(Collider& self, Collider& other, EventKind kind, bool trigger, const Collision* collision,
                     DispatchScratch& scratch);
    // Whether a collision hook has a live listener on the collider's object or its body's object.
    static bool Listens(const GameObject& go, Hook hook);
    bool SideListens(Collider& self, Hook hook) const;
    void FillCollision(Collision& out, Collider& self, Collider& other, const Vec3& selfVelocity,
                       const Vec3& otherVelocity, const RawContact* contacts, int count, bool selfIsA);
    void EndPairsOf(int slot);

    int AcquireColliderSlot(Collider& c);
    Rigidbody* FindBodyFor(const Collider& c) const;
    void Attach(Collider& c);
    void Detach(Collider& c);
    void BuildShape(Collider& c);
    void UpdateChildTransform(Collider& c, Rigidbody& rb);
    void PlaceStandalone(Collider& c);
    void RehomeCollidersUnder(Rigidbody& rb);
    btCollisionShape* BodyShapeFor(const Rigidbody& rb) const;
    // Parts of CommitBody; none of them adds the body to the world.
    void SetBodyShape(Rigidbody& rb, btCollisionShape* shape);
    void ApplyKinematicState(Rigidbody& rb);
    void ApplyMassProps(Rigidbody& rb, const btCollisionShape* shape);
    bool GravityChanged(const Rigidbody& rb) const;
    void ApplyGravity(Rigidbody& rb);
    void RemoveBodyFromWorld(Rigidbody& rb);
    // Logs, once per body, every enabled dynamic body Bullet does not simulate (builds with
    // KV_PHYSICS_CHECKS, after each step).
    void ReportUnsimulatedBodies();
    void ApplyBodySettings(Rigidbody& rb, float dt);
    void TeleportBody(Rigidbody& rb);
    void DropJointsOf(const btRigidBody* body);
    bool TriggerAllowed(bool isTrigger, QueryTriggerInteraction q) const;
    bool QueryAccepts(int slot, int layerMask, QueryTriggerInteraction q) const;
    void SortHits();
    // The nearest hit of a ray, or (with `all`) every hit sorted into rayHits_; returns the number kept.
    int RunRay(const Vec3& origin, const Vec3& direction, float maxDistance, const QueryFilter& filter, bool all,
               RayCandidate& nearest);
    void FillHit(RaycastHit& out, int slot, const Vec3& point, const Vec3& normal, float distance) const;
    int FinishOverlap(std::span<Ref<Collider>> out);
    int RunOverlap(btCollisionShape& shape, const Vec3& center, const Quat& orientation, int layerMask,
                   QueryTriggerInteraction triggers, std::span<Ref<Collider>> out);
    static uint64_t PairKey(uint64_t a, uint64_t b);
    static uint64_t PoseStampOf(const Transform& t);
    static bool SamePose(const btTransform& a, const btTransform& b);

    static inline PhysicsSystem* active_ = nullptr;

    // Before the world: the trigger pairs' algorithms leave this list as Bullet frees them.
    std::unique_ptr<TriggerPairs> triggerPairs_;
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    Vec3 gravity_{0, -9.81f, 0};

    std::vector<ColliderEntry> colliders_;
    std::vector<int> freeColliderSlots_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<int> freeBodySlots_;
    std::vector<Ref<WheelCollider>> wheels_;
    std::vector<Ref<CharacterJoint>> joints_;
    int liveColliders_ = 0;
    int liveBodies_ = 0;
    uint32_t simulatedStamp_ = 0;  // marks the bodies found simulated by the last check

    uint32_t layerMatrix_[32];            // bit b of row a: layers a and b do not collide
    std::vector<uint64_t> ignoredPairs_;  // sorted keys of collider id pairs
    bool filterChanged_ = false;

    RestingTriggerPairs restingTriggers_;
    std::vector<Pair> pairs_;
    std::vector<Pair> newPairs_;
    std::vector<RawContact> contacts_;
    std::vector<RawContact> newContacts_;
    std::vector<PendingEvent> events_;
    std::vector<std::unique_ptr<DispatchScratch>> scratch_;
    int dispatchDepth_ = 0;
    bool stepping_ = false;

    std::vector<QueryHit> queryHits_;
    std::vector<RayCandidate> rayHits_;
    std::vector<const btDbvtNode*> rayStack_;  // the broadphase walk's nodes still to visit
    std::vector<std::pair<uint64_t, int>> overlapSlots_;
    int lastOverlapCount_ = 0;
    const QueryFilter* activeFilter_ = nullptr;
    std::vector<Collider*> gatherScratch_;
    std::vector<std::pair<int, int>> writeOrder_;  // (hierarchy depth, body slot)
};

}  // namespace engine
