// Flying with the jet pack and the car in reach of the driving ability: the direction of flight
// follows the look (up climbs, down descends) and the floor stops a descent; overlapping "Car"
// volumes of two cars are counted per car.
#include "engine/physics/BoxCollider.h"
#include "game/character/JetPackFire.h"
#include "game/character/rig/Abilities/DriveRolvaneVehicle.h"
#include "game/character/rig/Abilities/Fly.h"
#include "game/rig/RigFixture.h"
#include "game/vehicles/VehicleAudio.h"
#include "game/vehicles/VehicleController.h"

namespace rigtest {
namespace {

using game::PlayerRig::Abilities::DriveRolvaneVehicle;
using game::PlayerRig::Abilities::Fly;
namespace math = engine::math;

// Drives the controller directly with Move and a look rotation instead of the stick and camera, so
// the pitch of flight is exact.
class FlyTest : public RigTest {
protected:
    // Flies `steps` physics steps forward with the look pitched by `pitch` degrees (positive: down).
    float FlyForward(RigidbodyCharacterController& c, float pitch, int steps) {
        // A turn about the right axis: positive angles tip the look down, so the climb in the
        // tests uses -30.
        const Quat look = math::AngleAxis(pitch, math::Right());
        for (int i = 0; i < steps; ++i) {
            // The move is given anew before each step, so the step that follows works with the
            // present input.
            c.Move(0, 1, look);
            engine_.Step(kStep);
        }
        return c.transform().position().y;
    }
};

TEST_F(FlyTest, FlyingForwardLookingUpClimbsLookingDownDescendsAndTheFloorStopsIt) {
    RigidbodyCharacterController* player = Player({0, 0.05f, -10});
    ASSERT_TRUE(player);
    // Lets the body start and settle on the floor before flight, so the start height is a resting
    // one.
    Steps(5);
    Fly* fly = player->GetAbility<Fly>();
    ASSERT_TRUE(fly);
    ASSERT_TRUE(player->TryStartAbility(fly));
    ASSERT_TRUE(fly->m_Active);
    const float start = player->transform().position().y;
    const float up = FlyForward(*player, -30, 25);
    // 3 m/s along a look 30 degrees up: 1.5 m/s of climb, 0.75 m in half a second.
    EXPECT_NEAR(up - start, 0.75f, 0.05f);
    const float level = FlyForward(*player, 0, 10);
    EXPECT_NEAR(level, up, 1e-3f) << "a level look holds the height";
    // At 3 m/s and 45 degrees down, 0.2 s could cost about 0.42 m; the test asks for only 0.1 m,
    // which leaves room for the change of direction.
    const float down = FlyForward(*player, 45, 10);
    EXPECT_LT(down, level - 0.1f);
    // Diving on into the floor: the body stops on it instead of sinking through.
    FlyForward(*player, 70, 100);
    // 100 steps at 70 degrees down would sink more than 5 m, far beyond the height gained, so only
    // the floor can keep the body within these bounds.
    EXPECT_GE(player->transform().position().y, -0.05f);
    EXPECT_LE(player->transform().position().y, 0.1f);
}

// With the stick at rest the ability stays active and the flame must settle in its weak state,
// then hold it until the ability stops.
TEST_F(FlyTest, HoveringKeepsTheWeakFlameAndStoppingPutsItOut) {
    RigidbodyCharacterController* player = Player({0, 0.05f, -10});
    ASSERT_TRUE(player);
    Steps(5);
    Fly* fly = player->GetAbility<Fly>();
    ASSERT_TRUE(fly && fly->m_JetPackFire) << "the pack is bound when the body starts";
    game::JetPackFireN::JetPackFire* fire = fly->m_JetPackFire.get();
    player->TryStartAbility(fly);
    for (int i = 0; i < 50; ++i) {
        player->Move(0, 0, Quat(1, 0, 0, 0));
        engine_.Step(kStep);
        // The first 21 steps, 0.42 s, are left for the flame to start and change; from then on
        // each step must find it weak.
        if (i > 20) ASSERT_EQ(fire->state, game::JetPackFireN::JetPackFire::state_Weak);
    }
    EXPECT_TRUE(fire->sequence().IsPlaying()) << "the weak loop's wobble runs on";
    // Stopping has to take effect at once: no step runs before the two checks.
    player->TryStopAbility(fly);
    EXPECT_EQ(fire->state, game::JetPackFireN::JetPackFire::state_OFF);
    EXPECT_FALSE(fire->sequence().IsPlaying());
}

// Makes cars with two trigger volumes each and calls the ability's trigger methods by hand, so the
// order of entering and leaving is fixed and no physics step is involved.
class CarReachTest : public RigTest {
protected:
    struct Car {
        game::VehicleController* controller = nullptr;
        engine::BoxCollider* volumeA = nullptr;
        engine::BoxCollider* volumeB = nullptr;
    };
    Car MakeCar(const std::string& name) {
        GameObject* car = engine_.CreateGameObject(name);
        car->setTag("Car");
        Car out;
        // The controller sits on the parent while the volumes are on child objects of their own,
        // so the ability must get from a child's collider to the car above it.
        out.controller = car->AddComponent<game::VehicleController>();
        car->AddComponent<game::VehicleAudio>();
        auto volume = [&](const std::string& volumeName) {
            GameObject* v = engine_.CreateGameObject(volumeName);
            v->setTag("Car");
            v->transform().SetParent(&car->transform(), false);
            return v->AddComponent<engine::BoxCollider>();
        };
        out.volumeA = volume(name + "VolumeA");
        out.volumeB = volume(name + "VolumeB");
        return out;
    }
};

// Entering car B inside both volumes of car A makes B the car in reach; leaving B falls back to A
// with its count of 2. A is then left one volume at a time and is dropped only when the count
// reaches 0.
TEST_F(CarReachTest, OverlappingVolumesCountPerCarAndTheLastEnteredThatStillHoldsWins) {
    RigidbodyCharacterController* player = Player({0, 0.05f, -15});
    ASSERT_TRUE(player);
    auto* drive = player->GetAbility<DriveRolvaneVehicle>();
    ASSERT_TRUE(drive);
    Car a = MakeCar("CarA");
    Car b = MakeCar("CarB");
    drive->OnTriggerEnter(*a.volumeA);
    drive->OnTriggerEnter(*a.volumeB);
    EXPECT_EQ(drive->m_VehicleController.get(), a.controller);
    EXPECT_EQ(drive->TriggerCnt, 2);
    drive->OnTriggerEnter(*b.volumeA);
    EXPECT_EQ(drive->m_VehicleController.get(), b.controller) << "the last car entered";
    drive->OnTriggerExit(*b.volumeA);
    EXPECT_EQ(drive->m_VehicleController.get(), a.controller) << "leaving it gives back the car still around the body";
    EXPECT_EQ(drive->TriggerCnt, 2);
    drive->OnTriggerExit(*b.volumeB);  // never entered: counts nothing down
    drive->OnTriggerExit(*a.volumeA);
    EXPECT_EQ(drive->m_VehicleController.get(), a.controller) << "leaving one of two volumes keeps the car";
    EXPECT_EQ(drive->TriggerCnt, 1);
    drive->OnTriggerExit(*a.volumeB);
    EXPECT_EQ(drive->m_VehicleController.get(), nullptr) << "leaving the last clears the car in reach";
    EXPECT_EQ(drive->TriggerCnt, 0);
    // With no car in reach the driving ability refuses to start.
    EXPECT_FALSE(player->TryStartAbility(drive));
}

}  // namespace
}  // namespace rigtest
