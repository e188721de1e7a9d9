// Counts heap allocations of this test program, to show a steady physics step makes none.
#include <atomic>
#include <cstdlib>
#include <new>

#include "PhysicsFixture.h"
#include "engine/physics/WheelCollider.h"

#include "support/CountingAllocator.h"

using kvtest::g_allocations;

namespace physicstest {

// Counts the stay hooks without touching the heap.
class StayCounter : public Component {
    KV_COMPONENT(StayCounter, Component)
public:
    // The reflector is left untouched, so neither counter is exposed as a field.
    static void Reflect(Reflector<StayCounter>&) {}
    void OnCollisionStay(const Collision& c) override { contacts += c.contactCount(); }
    void OnTriggerStay(Collider&) override { ++triggers; }
    int contacts = 0;
    int triggers = 0;
};
KV_REGISTER_COMPONENT(StayCounter);

namespace {

class SteadyStep : public PhysicsTest {};

TEST_F(SteadyStep, RestingBodiesTriggersAndQueriesAllocateNothing) {
    Floor();
    for (int i = 0; i < 20; ++i) {
        // Centres are 1.5 apart and the radius is 0.5, so neighbouring balls keep a gap and do not
        // push each other.
        SphereCollider* s = Ball("Ball", {static_cast<float>(i) * 1.5f, 0.5f, 0}, 0.5f, 1.0f);
        s->gameObject().AddComponent<StayCounter>();
    }
    GameObject* walker = Make("Walker", {0, 1, 3});
    walker->AddComponent<SphereCollider>();
    // Kinematic, so the transform writes below place the walker and gravity does not pull it out
    // of the volume.
    walker->AddComponent<Rigidbody>()->isKinematic = true;
    auto* walkerCounter = walker->AddComponent<StayCounter>();
    Box("Volume", {0, 1, 3}, {3, 3, 3}, true);
    // A cart on four wheels, standing with its brakes on.
    GameObject* cart = Make("Cart", {0, 0.9f, -6});
    cart->AddComponent<BoxCollider>()->size = {1.6f, 0.5f, 4.0f};
    cart->AddComponent<Rigidbody>()->mass = 800;
    for (Vec3 c :
         {Vec3(-0.8f, -0.2f, 1.4f), Vec3(0.8f, -0.2f, 1.4f), Vec3(-0.8f, -0.2f, -1.4f), Vec3(0.8f, -0.2f, -1.4f)}) {
        GameObject* w = Make("Wheel", cart->transform().TransformPoint(c));
        w->transform().SetParent(&cart->transform());
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->radius = 0.35f;
        wheel->brakeTorque = 500;
    }
    // Lives outside the lambda and has a fixed size, so the overlap query writes its hits here
    // without needing heap space.
    Ref<Collider> buffer[16];
    auto frame = [&](int i) {
        // The sine keeps x within -0.5 to 0.5, inside the volume around x = 0, so the trigger pair
        // stays and does not enter and leave.
        walker->transform().setPosition({std::sin(static_cast<float>(i) * 0.01f) * 0.5f, 1, 3});
        Steps(1);
        RaycastHit hit;
        // Straight down at x = 3, where ball 2 stands (2 * 1.5).
        Physics::Raycast({3, 10, 0}, {0, -1, 0}, hit);
        Physics::OverlapSphereNonAlloc({3, 0.5f, 0}, 2.0f, buffer);
    };
    // Warm-up: bodies come to rest and containers reach their working size before the count is
    // read.
    for (int i = 0; i < 200; ++i) frame(i);
    long before = g_allocations.load();
    int triggersBefore = walkerCounter->triggers;
    // One step per frame and one overlapping volume give 100 stay calls for 100 frames.
    for (int i = 200; i < 300; ++i) frame(i);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(walkerCounter->triggers - triggersBefore, 100);  // the hooks did run
}

}  // namespace
}  // namespace physicstest
