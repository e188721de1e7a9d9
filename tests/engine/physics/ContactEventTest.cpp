#include "PhysicsFixture.h"

#include "engine/core/Layers.h"

namespace physicstest {
namespace {

class ContactEvents : public PhysicsTest {
protected:
    // A kinematic capsule walker and a trigger volume on its path, both recording their hooks.
    void BuildWalkAndVolume() {
        walker_ = Make("Walker", {-5, 1, 0});
        auto* capsule = walker_->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        walker_->AddComponent<Rigidbody>()->isKinematic = true;
        walkerLog_ = walker_->AddComponent<HookRecorder>();
        volume_ = Box("Volume", {0, 1, 0}, {2, 2, 2}, true);
        volumeLog_ = volume_->gameObject().AddComponent<HookRecorder>();
    }
    void WalkTo(float x, float speed = 3.0f) {
        while (walker_->transform().position().x < x) {
            walker_->transform().Translate({speed * kStep, 0, 0}, true);
            Steps(1);
        }
    }

    GameObject* walker_ = nullptr;
    HookRecorder* walkerLog_ = nullptr;
    BoxCollider* volume_ = nullptr;
    HookRecorder* volumeLog_ = nullptr;
};

TEST_F(ContactEvents, WalkingThroughATriggerRaisesEnterStaysThenExitOnBothSides) {
    BuildWalkAndVolume();
    WalkTo(-1.5f);
    EXPECT_TRUE(walkerLog_->log.empty());
    WalkTo(5);
    Steps(3);
    std::vector<std::string> want = {"TriggerEnter:Volume", "TriggerStay:Volume", "TriggerExit:Volume"};
    EXPECT_EQ(walkerLog_->Folded(), want);
    want = {"TriggerEnter:Walker", "TriggerStay:Walker", "TriggerExit:Walker"};
    EXPECT_EQ(volumeLog_->Folded(), want);
    EXPECT_EQ(walkerLog_->Count("TriggerEnter:Volume"), 1);
    EXPECT_GT(walkerLog_->Count("TriggerStay:Volume"), 10);
}

TEST_F(ContactEvents, DisablingOrDestroyingTheVolumeRaisesExitAtOnce) {
    BuildWalkAndVolume();
    WalkTo(0);
    ASSERT_EQ(walkerLog_->Count("TriggerEnter:Volume"), 1);
    volume_->setEnabled(false);
    EXPECT_EQ(walkerLog_->log.back(), "TriggerExit:Volume");
    EXPECT_EQ(volumeLog_->log.back(), "TriggerExit:Walker");
    Steps(5);
    EXPECT_EQ(walkerLog_->Count("TriggerExit:Volume"), 1);
    EXPECT_EQ(walkerLog_->log.back(), "TriggerExit:Volume");

    volume_->setEnabled(true);
    Steps(1);
    EXPECT_EQ(walkerLog_->log.back(), "TriggerEnter:Volume");
    engine_.Destroy(&volume_->gameObject());
    Steps(1);
    EXPECT_EQ(walkerLog_->log.back(), "TriggerExit:Volume");
    EXPECT_EQ(walkerLog_->Count("TriggerExit:Volume"), 2);
}

// The distance box switches a walker's only collider off and on while its body stays: on again, it
// meets the volume it stands in, though it moved there with no shape.
TEST_F(ContactEvents, AWalkerWhoseOnlyColliderComesBackInsideTheVolumeEntersItAgain) {
    BuildWalkAndVolume();
    auto* capsule = walker_->GetComponent<CapsuleCollider>();
    WalkTo(-1);
    ASSERT_EQ(walkerLog_->Count("TriggerEnter:Volume"), 1);
    capsule->setEnabled(false);
    EXPECT_EQ(walkerLog_->log.back(), "TriggerExit:Volume");
    const size_t heard = volumeLog_->log.size();
    WalkTo(0.5f);
    Steps(3);
    EXPECT_EQ(volumeLog_->log.size(), heard);  // a body with no shape meets nothing
    capsule->setEnabled(true);
    // Queries find it where it walked to with no shape, and no longer where it was switched off.
    const float x = walker_->transform().position().x;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({x, 1, -5}, {0, 0, 1}, hit, 10, ~0, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Walker");
    EXPECT_FALSE(Physics::Raycast({-1, 1, -5}, {0, 0, 1}, 10, ~0, QueryTriggerInteraction::Ignore));
    Steps(2);
    EXPECT_EQ(walkerLog_->Count("TriggerEnter:Volume"), 2);
    EXPECT_EQ(walkerLog_->log.back(), "TriggerStay:Volume");
    WalkTo(5);
    Steps(3);
    EXPECT_EQ(walkerLog_->log.back(), "TriggerExit:Volume");
}

TEST_F(ContactEvents, DeactivatingTheWalkerEndsItsTriggerContact) {
    BuildWalkAndVolume();
    WalkTo(0);
    walker_->SetActive(false);
    EXPECT_EQ(volumeLog_->log.back(), "TriggerExit:Walker");
    Steps(3);
    EXPECT_EQ(volumeLog_->Count("TriggerExit:Walker"), 1);
}

TEST_F(ContactEvents, HooksOfAChildColliderAlsoReachTheBodysObject) {
    GameObject* body = Make("Body", {-5, 1, 0});
    body->AddComponent<Rigidbody>()->isKinematic = true;
    auto* bodyLog = body->AddComponent<HookRecorder>();
    GameObject* foot = Make("Foot", {-5, 0.2f, 0});
    foot->transform().SetParent(&body->transform());
    foot->AddComponent<SphereCollider>()->radius = 0.2f;
    auto* footLog = foot->AddComponent<HookRecorder>();
    Box("Puddle", {0, 0.1f, 0}, {2, 0.2f, 2}, true);
    for (int i = 0; i < 150 && footLog->log.empty(); ++i) {
        body->transform().Translate({0.05f, 0, 0}, true);
        Steps(1);
    }
    ASSERT_FALSE(footLog->log.empty());
    EXPECT_EQ(footLog->log.front(), "TriggerEnter:Puddle");
    ASSERT_FALSE(bodyLog->log.empty());
    EXPECT_EQ(bodyLog->log.front(), "TriggerEnter:Puddle");
}

// A resting pair of a still body and a still volume keeps its contact without being tested again;
// any move of either side (the volume, the body, or only a collider within the body) is seen. The
// body is kinematic, or dynamic and left to fall asleep (no gravity): Bullet moves neither. A body of
// two parts and a body whose only part sits off its centre keep their parts in different ways.
TEST_F(ContactEvents, StillPairsStayUntilTheVolumeTheBodyOrAPartOfItMoves) {
    struct Case {
        const char* name;
        bool dynamic;
        bool twoParts;
    };
    float x = 0;
    for (const Case& c : {Case{"Kinematic", false, true}, Case{"Dynamic", true, true}, Case{"DynamicOnePart", true, false}}) {
        SCOPED_TRACE(c.name);
        x += 20;
        GameObject* body = Make(std::string("Body") + c.name, {x, 1, 0});
        auto* rb = body->AddComponent<Rigidbody>();
        rb->isKinematic = !c.dynamic;
        rb->useGravity = false;
        // A second part away from the volume: moving the hand moves one part of a body of two.
        if (c.twoParts) body->AddComponent<SphereCollider>()->center = {0, 0, 4};
        const Vec3 handHome = c.twoParts ? Vec3(0, 0, 0) : Vec3(0, 0.3f, 0);
        GameObject* hand = Make(std::string("Hand") + c.name, {x, 1, 0});
        hand->transform().SetParent(&body->transform());
        hand->transform().setLocalPosition(handHome);
        hand->AddComponent<SphereCollider>()->radius = 0.2f;
        auto* handLog = hand->AddComponent<HookRecorder>();
        const std::string volumeName = std::string("Volume") + c.name;
        BoxCollider* volume = Box(volumeName, {x, 1, 0}, {2, 2, 2}, true);
        Steps(1);
        ASSERT_EQ(handLog->log.back(), "TriggerEnter:" + volumeName);
        Steps(c.dynamic ? 150 : 0);  // past Bullet's time to put a resting body to sleep
        const int stays = handLog->Count("TriggerStay:" + volumeName);
        Steps(20);
        EXPECT_EQ(handLog->Count("TriggerStay:" + volumeName), stays + 20);

        hand->transform().setLocalPosition({3, 0, 0});  // the body stands, its hand leaves the volume
        Steps(1);
        EXPECT_EQ(handLog->log.back(), "TriggerExit:" + volumeName);
        hand->transform().setLocalPosition(handHome);
        Steps(2);
        EXPECT_EQ(handLog->log.back(), "TriggerStay:" + volumeName);

        volume->transform().setPosition({x, 1, 5});  // the volume moves away from the standing body
        Steps(1);
        EXPECT_EQ(handLog->log.back(), "TriggerExit:" + volumeName);
        body->transform().setPosition({x, 1, 5});  // the body follows it
        Steps(2);
        EXPECT_EQ(handLog->log.back(), "TriggerStay:" + volumeName);
        // A step of two centimetres takes the hand from just inside the volume's face to just outside.
        body->transform().setPosition({x, 1, 6.19f});
        Steps(2);
        EXPECT_EQ(handLog->log.back(), "TriggerStay:" + volumeName);
        body->transform().setPosition({x, 1, 6.21f});
        Steps(1);
        EXPECT_EQ(handLog->log.back(), "TriggerExit:" + volumeName);
        EXPECT_EQ(handLog->Count("TriggerEnter:" + volumeName), 3);
        EXPECT_EQ(handLog->Count("TriggerExit:" + volumeName), 3);
    }
}

TEST_F(ContactEvents, ADroppedBallReportsItsImpactSpeedAndContacts) {
    Floor();
    SphereCollider* ball = Ball("Ball", {0, 5.5f, 0}, 0.5f, 2.0f);
    auto* log = ball->gameObject().AddComponent<HookRecorder>();
    for (int i = 0; i < 100 && log->log.empty(); ++i) Steps(1);
    ASSERT_FALSE(log->log.empty());
    EXPECT_EQ(log->log.front(), "CollisionEnter:Floor");
    const Collision& c = log->lastEnter;
    float expected = std::sqrt(2 * 9.81f * 5.0f);
    EXPECT_NEAR(glm::length(c.relativeVelocity), expected, expected * 0.05f);
    EXPECT_GT(c.relativeVelocity.y, 0);  // the floor comes up at the falling ball
    ASSERT_GT(c.contactCount(), 0);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 0.05f);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_EQ(c.GetContact(0).thisCollider.get(), ball);
    EXPECT_FALSE(c.rigidbody);  // the floor has none
    Steps(20);
    EXPECT_GT(log->Count("CollisionStay:Floor"), 0);
}

TEST_F(ContactEvents, IgnoredLayersAndPairsPassThroughEachOther) {
    struct Case {
        const char* name;
        bool ignoreLayers;
        bool ignorePair;
    };
    for (const Case& c : {Case{"layers", true, false}, Case{"pair", false, true}, Case{"neither", false, false}}) {
        SCOPED_TRACE(c.name);
        engine_.Destroy(engine_.Find("Floor"));
        engine_.Destroy(engine_.Find("Ball"));
        Steps(1);
        Physics::IgnoreLayerCollision(8, 9, c.ignoreLayers);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(9, 8), c.ignoreLayers);
        BoxCollider* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false, 9);
        SphereCollider* ball = Ball("Ball", {0, 1, 0}, 0.5f, 1.0f, 8);
        Physics::IgnoreCollision(*floor, *ball, c.ignorePair);
        EXPECT_EQ(Physics::GetIgnoreCollision(*ball, *floor), c.ignorePair);
        auto* log = ball->gameObject().AddComponent<HookRecorder>();
        Steps(60);
        bool fellThrough = ball->transform().position().y < -1.0f;
        EXPECT_EQ(fellThrough, c.ignoreLayers || c.ignorePair);
        EXPECT_EQ(log->log.empty(), c.ignoreLayers || c.ignorePair);
    }
}

TEST_F(ContactEvents, AuthoredRulesLetAGreetingVolumeMeetCharacterBodiesAlone) {
    // assets/layers.json: Ignore Raycast (2) meets only Player (8), the layer of every character body.
    ASSERT_EQ(Layers::NameToLayer("Player"), 8);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(2, 0));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(2, 2));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(2, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 8));
    BoxCollider* volume = Box("Greeting", {0, 1, 0}, {4, 2, 4}, true, 2);
    auto* log = volume->gameObject().AddComponent<HookRecorder>();
    Box("OtherVolume", {0, 1, 0}, {1, 1, 1}, true, 2);
    Box("Wall", {0, 1, 0}, {1, 1, 1}, false, 0);
    Ball("Character", {0, 1, 0}, 0.3f, 1.0f, 8)->gameObject().GetComponent<Rigidbody>()->useGravity = false;
    Ball("Prop", {0.5f, 1, 0}, 0.3f, 1.0f, 0)->gameObject().GetComponent<Rigidbody>()->useGravity = false;
    Steps(2);
    EXPECT_EQ(log->Folded(), (std::vector<std::string>{"TriggerEnter:Character", "TriggerStay:Character"}));
}

TEST_F(ContactEvents, IgnoringOnePartOfABodyLeavesItsOtherPartsSolid) {
    BoxCollider* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* body = Make("Body", {0, 2, 0});
    body->AddComponent<BoxCollider>();  // 1 m cube around the origin
    GameObject* foot = Make("Foot", {0, 1.2f, 0});
    foot->transform().SetParent(&body->transform());
    auto* sphere = foot->AddComponent<SphereCollider>();  // pokes 0.3 m below the cube
    body->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    Steps(100);
    EXPECT_NEAR(body->transform().position().y, 1.3f, 0.05f);  // standing on the foot
    Physics::IgnoreCollision(*floor, *sphere);
    Steps(100);
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.05f);  // the foot sinks in, the cube holds
}

TEST_F(ContactEvents, IgnoringAPairWhileTouchingLetsItGo) {
    BoxCollider* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SphereCollider* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f, 1.0f);
    Steps(30);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    Physics::IgnoreCollision(*floor, *ball);
    Steps(30);
    EXPECT_LT(ball->transform().position().y, -1.0f);
}

}  // namespace
}  // namespace physicstest
