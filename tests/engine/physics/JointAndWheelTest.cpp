/*
 * Steps a simulated world to check jointed limbs and wheeled cars by their measured angles,
 * positions, speeds and forces. A test builds its scene in code, advances it with Steps and then
 * reads the results back, so what it checks is the state after the last step. The joint tests hang
 * a limb from a kinematic anchor. The wheel tests share one car, and the order of its wheel list
 * decides which wheels steer.
 */
#include "PhysicsFixture.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/WheelCollider.h"

namespace physicstest {
namespace {

class Joints : public PhysicsTest {};

TEST_F(Joints, ASwingLimitHoldsAgainstAHardPush) {
    // A fixed anchor body and a limb hanging below it, its twist axis pointing down.
    GameObject* anchor = Make("Anchor", {0, 5, 0});
    anchor->AddComponent<SphereCollider>()->radius = 0.1f;
    anchor->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* limb = Make("Limb", {0, 4, 0});
    auto* capsule = limb->AddComponent<CapsuleCollider>();
    capsule->radius = 0.1f;
    capsule->height = 1.0f;
    auto* rb = limb->AddComponent<Rigidbody>();
    auto* joint = limb->AddComponent<CharacterJoint>();
    joint->connectedBody = Ref<Rigidbody>(anchor->GetComponent<Rigidbody>());
    // In the limb's own space: 1 m above its centre at y 4 is y 5, where the anchor body stands.
    joint->anchor = {0, 1, 0};
    joint->axis = {0, -1, 0};
    joint->swingAxis = {1, 0, 0};
    joint->swing1Limit.limit = 30;
    joint->swing2Limit.limit = 30;
    joint->lowTwistLimit.limit = -10;
    joint->highTwistLimit.limit = 10;
    Steps(5);
    float maxAngle = 0;
    for (int i = 0; i < 150; ++i) {
        // Pushes along x and z together, so the limb leans across both swing axes, and renews the
        // push before every step.
        rb->AddForce({40, 0, 15}, ForceMode::Force);
        Steps(1);
        // Twist about the limb's own length leaves its up vector alone, so this angle measures
        // swing only.
        maxAngle = std::max(maxAngle, math::Angle(limb->transform().up(), Vec3(0, 1, 0)));
    }
    EXPECT_GT(maxAngle, 20.0f);  // it did swing
    EXPECT_LT(maxAngle, 30.0f + 4.0f);
    // The limb stays attached at the anchor.
    EXPECT_NEAR(glm::length(limb->transform().position() - Vec3(0, 5, 0)), 1.0f, 0.05f);
    // The push lasts to the final step, so the limb should still be leaning near its widest angle.
    EXPECT_NEAR(joint->CurrentSwingAngle(), maxAngle, 5.0f);
}

TEST_F(Joints, RemovingTheConnectedBodyDropsTheJoint) {
    GameObject* anchor = Make("Anchor", {0, 5, 0});
    anchor->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* limb = Make("Limb", {0, 4, 0});
    limb->AddComponent<SphereCollider>()->radius = 0.2f;
    limb->AddComponent<Rigidbody>();
    auto* joint = limb->AddComponent<CharacterJoint>();
    joint->connectedBody = Ref<Rigidbody>(anchor->GetComponent<Rigidbody>());
    joint->anchor = {0, 1, 0};
    Steps(10);
    // Gravity acts on the limb, so staying at 4 shows that the joint bears it before the anchor
    // goes.
    EXPECT_NEAR(limb->transform().position().y, 4.0f, 0.05f);
    engine_.Destroy(anchor);
    Steps(30);
    EXPECT_LT(limb->transform().position().y, 3.0f);  // falls freely
}

class Wheels : public PhysicsTest {
protected:
    // A 1200 kg box car on four wheels at its corners, on a long flat floor.
    void BuildCar() {
        Box("Road", {0, -0.5f, 0}, {40, 1, 2000});
        car_ = Make("Car", {0, 0.9f, 0});
        auto* body = car_->AddComponent<BoxCollider>();
        body->size = {1.6f, 0.5f, 4.0f};
        Refresh(*body);
        rb_ = car_->AddComponent<Rigidbody>();
        rb_->mass = 1200;
        rb_->centerOfMass = {0, -0.3f, 0};
        // Front pair first, then rear: the steering test turns indices 0 and 1.
        const Vec3 corners[] = {{-0.8f, -0.2f, 1.4f}, {0.8f, -0.2f, 1.4f}, {-0.8f, -0.2f, -1.4f}, {0.8f, -0.2f, -1.4f}};
        for (const Vec3& c : corners) {
            // Make takes a world position, so the corner is converted before the wheel is
            // parented: 0.9 - 0.2 puts it at y 0.7.
            GameObject* w = Make("Wheel", car_->transform().TransformPoint(c));
            w->transform().SetParent(&car_->transform());
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->radius = 0.35f;
            wheel->suspensionDistance = 0.3f;
            wheels_.push_back(wheel);
        }
    }
    // Turns per minute times circumference gives metres per minute, then km/h. At radius 0.35 the
    // circumference is about 2.2 m, so 409 rpm is about 54 km/h.
    float KmhFromRpm(const WheelCollider& w) const { return w.rpm() * w.radius * 2 * math::kPi * 60 / 1000; }

    GameObject* car_ = nullptr;
    Rigidbody* rb_ = nullptr;
    std::vector<WheelCollider*> wheels_;
};

TEST_F(Wheels, TheCarSettlesOnItsSuspension) {
    BuildCar();
    Steps(150);
    for (WheelCollider* w : wheels_) {
        EXPECT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider->gameObject().name(), "Road");
        EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
        // At rest the wheels share the weight evenly: 11772 N over four is 2943 N each, within 10
        // percent.
        EXPECT_NEAR(hit.force, 1200 * 9.81f / 4, 1200 * 9.81f / 4 * 0.1f);
        Vec3 p;
        Quat q;
        w->GetWorldPose(p, q);
        EXPECT_NEAR(p.y, 0.35f, 0.03f);  // the wheel rests on the road
    }
    EXPECT_NEAR(glm::length(rb_->velocity()), 0, 0.02f);
}

TEST_F(Wheels, ARollingWheelsRpmMatchesGroundSpeed) {
    BuildCar();
    Steps(100);
    // Only the body is given 15 m/s (54 km/h); the wheels must pick up their spin from the road.
    rb_->setVelocity({0, 0, 15});
    Steps(100);
    float kmh = glm::length(rb_->velocity()) * 3.6f;
    EXPECT_GT(kmh, 40.0f);
    for (WheelCollider* w : wheels_) {
        EXPECT_NEAR(KmhFromRpm(*w), kmh, kmh * 0.02f);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.forwardSlip, 0, 0.02f);
        EXPECT_NEAR(hit.sidewaysSlip, 0, 0.02f);
    }
}

TEST_F(Wheels, MotorDrivesBrakeStopsAndSteeringTurns) {
    BuildCar();
    Steps(100);
    for (WheelCollider* w : wheels_) w->motorTorque = 400;
    Steps(150);
    float speed = rb_->velocity().z;
    EXPECT_GT(speed, 3.0f);
    wheels_[0]->steerAngle = wheels_[1]->steerAngle = 20;
    Steps(50);
    EXPECT_GT(rb_->velocity().x, 0.3f);  // steering right turns towards +x
    // Torque and steering stay as set, so the drive is cut and the wheels straightened as the
    // brakes go on.
    for (WheelCollider* w : wheels_) {
        w->motorTorque = 0;
        w->steerAngle = 0;
        w->brakeTorque = 3000;
    }
    Steps(300);
    EXPECT_LT(glm::length(rb_->velocity()), 0.1f);
    for (WheelCollider* w : wheels_) EXPECT_NEAR(w->rpm(), 0, 2.0f);
}

TEST_F(Wheels, AWheelInTheAirIsNotGrounded) {
    BuildCar();
    // The wheels are children of the car and rise with it, far beyond the reach of a 0.3 m
    // suspension and a 0.35 m radius.
    car_->transform().setPosition({0, 20, 0});
    Steps(1);
    for (WheelCollider* w : wheels_) {
        EXPECT_FALSE(w->isGrounded());
        WheelHit hit;
        EXPECT_FALSE(w->GetGroundHit(hit));
    }
}

}  // namespace
}  // namespace physicstest
