// The moving-door list of the world manager and the automatic doors it steps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SkyWorldFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/DoorOpen.h"

namespace {

using game::DoorOpen;
using game::SystemManager;

class DoorTest : public world_test::SkyWorldFixture {
protected:
    // A sliding door along x with two leaves half a metre from its centre, far from everything.
    DoorOpen* Door(const std::string& name) {
        engine::GameObject* go = Obj(name);
        go->transform().setPosition(engine::Vec3(1000.0f + static_cast<float>(doors_++) * 50.0f, 0, 0));
        auto* door = go->AddComponent<DoorOpen>();
        for (int side = 0; side < 2; ++side) {
            engine::GameObject* leaf = Obj(name + (side ? "R" : "L"));
            leaf->transform().SetParent(&go->transform(), false);
            leaf->transform().setLocalPosition(engine::Vec3(side ? 0.5f : -0.5f, 0, 0));
            (side ? door->DoorR : door->DoorL) = RefOf(leaf);
            (side ? door->PosOriginalR : door->PosOriginalL) = leaf->transform().localPosition();
        }
        return door;
    }

    engine::Collider& Body(const char* tag, bool trigger = false) {
        engine::GameObject* go = Obj(std::string("Body_") + tag);
        go->setTag(tag);
        go->transform().setPosition(engine::Vec3(-1000, 0, 0));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = trigger;
        return *box;
    }

    int Listed() const {
        int n = 0;
        for (const auto& slot : sm->DoorAnimeObj) n += slot ? 1 : 0;
        return n;
    }

    // One frame of the world manager's door step, at the fixed frame time.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            sm->DoorAnimeStep();
        }
    }

    int doors_ = 0;
};

TEST_F(DoorTest, RegisteringKeepsOrderIgnoresDoorsAlreadyListedAndStopsAtTwentySlots) {
    std::vector<DoorOpen*> doors;
    for (int i = 0; i < 21; ++i) doors.push_back(Door("Door" + std::to_string(i)));
    sm->DoorAnimeObjSet(doors[0]);
    sm->DoorAnimeObjSet(doors[0]);
    EXPECT_EQ(Listed(), 1);
    for (int i = 1; i < 21; ++i) sm->DoorAnimeObjSet(doors[static_cast<size_t>(i)]);
    EXPECT_EQ(Listed(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(sm->DoorAnimeObj[static_cast<size_t>(i)].get(), doors[static_cast<size_t>(i)]);

    // The 21st, open but unlisted, does not move until it is entered again while a slot is free.
    for (auto* d : doors) d->Open = true;
    Step();
    EXPECT_GT(doors[19]->Slide[0], 0);
    EXPECT_EQ(doors[20]->Slide[0], 0);
}

TEST_F(DoorTest, RemovingTheFirstOfThreeKeepsTheOtherTwoMovingInOrder) {
    DoorOpen* a = Door("A");
    DoorOpen* b = Door("B");
    DoorOpen* c = Door("C");
    for (auto* d : {a, b, c}) {
        d->Open = true;
        sm->DoorAnimeObjSet(d);
    }
    sm->DoorAnimeObjDestory(a);
    EXPECT_EQ(sm->DoorAnimeObj[0].get(), b);
    EXPECT_EQ(sm->DoorAnimeObj[1].get(), c);
    EXPECT_FALSE(sm->DoorAnimeObj[2]);
    Step();
    EXPECT_EQ(a->Slide[0], 0);
    EXPECT_GT(b->Slide[0], 0);
    EXPECT_GT(c->Slide[0], 0);
}

TEST_F(DoorTest, ADoorThatShutsAndLeavesTheListDoesNotMakeTheNextOneMissAFrame) {
    DoorOpen* a = Door("A");
    DoorOpen* b = Door("B");
    sm->DoorAnimeObjSet(a);  // shut and empty: it leaves on its first step
    b->Open = true;
    sm->DoorAnimeObjSet(b);
    Step();
    EXPECT_EQ(sm->DoorAnimeObj[0].get(), b);
    EXPECT_GT(b->Slide[0], 0);
}

TEST_F(DoorTest, ADestroyedDoorIsDroppedAndTheLaterDoorsMoveUp) {
    DoorOpen* a = Door("A");
    DoorOpen* b = Door("B");
    DoorOpen* c = Door("C");
    for (auto* d : {a, b, c}) sm->DoorAnimeObjSet(d);
    engine_.Destroy(&b->gameObject());
    Frames(1);
    sm->DoorAnimeObjNullCheck();
    EXPECT_EQ(sm->DoorAnimeObj[0].get(), a);
    EXPECT_EQ(sm->DoorAnimeObj[1].get(), c);
    EXPECT_EQ(Listed(), 2);
}

TEST_F(DoorTest, TwoBodiesEnterOneLeavesTheDoorStaysOpenTheSecondLeavesItClosesAndUnlists) {
    DoorOpen* door = Door("Door");
    engine::Collider& p = Body("Player");
    engine::Collider& e = Body("Enemy");
    door->OnTriggerEnter(p);
    door->OnTriggerEnter(e);
    EXPECT_EQ(door->HitCnt, 2);
    EXPECT_EQ(sm->DoorAnimeObj[0].get(), door);
    Step(60);  // 1.6 units per second: fully open after well under a second
    EXPECT_FLOAT_EQ(door->Slide[0], door->SlideLimit);
    EXPECT_NEAR(door->DoorL->transform().localPosition().x, 0.5f, 1e-5);  // the leaves part
    EXPECT_NEAR(door->DoorR->transform().localPosition().x, -0.5f, 1e-5);
    door->OnTriggerExit(p);
    EXPECT_TRUE(door->Open);
    door->OnTriggerExit(e);
    EXPECT_FALSE(door->Open);
    Step(60);
    EXPECT_EQ(door->Slide[0], 0);
    EXPECT_NEAR(door->DoorL->transform().localPosition().x, -0.5f, 1e-5);
    EXPECT_EQ(Listed(), 0);
}

TEST_F(DoorTest, OnlyBodiesThatAreNotTriggersOpenTheDoor) {
    DoorOpen* door = Door("Door");
    door->OnTriggerEnter(Body("Player", true));
    door->OnTriggerEnter(Body("Untagged"));
    EXPECT_EQ(door->HitCnt, 0);
    EXPECT_FALSE(door->Open);
    for (const char* tag : {"Character 1", "Car"}) door->OnTriggerEnter(Body(tag));
    EXPECT_EQ(door->HitCnt, 2);
    EXPECT_TRUE(door->Open);
}

TEST_F(DoorTest, ALeavingBodyWithNoCountLeftJustClosesTheDoor) {
    DoorOpen* door = Door("Door");
    door->Open = true;
    door->OnTriggerExit(Body("Player"));
    EXPECT_EQ(door->HitCnt, 0);
    EXPECT_FALSE(door->Open);
}

TEST_F(DoorTest, ADoorHeldOpenByABodyThatVanishedClosesAfterTheWait) {
    DoorOpen* door = Door("Door");
    door->OnTriggerEnter(Body("Player"));  // the body is far away: it left without an exit
    Step(60);
    ASSERT_FLOAT_EQ(door->Slide[0], door->SlideLimit);
    const int waited = door->OpenedWaitCnt;
    Step(DoorOpen::kSlideCheckFrames - waited);
    EXPECT_TRUE(door->Open);
    Step(1);
    EXPECT_FALSE(door->Open);
    EXPECT_EQ(door->HitCnt, 0);
    Step(60);
    EXPECT_EQ(Listed(), 0);
}

TEST_F(DoorTest, CloseInstantSnapsTheLeavesShutOnTheNextStepAndUnlists) {
    DoorOpen* door = Door("Door");
    door->Open = true;
    sm->DoorAnimeObjSet(door);
    Step(60);
    door->HitCnt = 0;
    door->DoorCloseInstant();
    Step(1);
    EXPECT_NEAR(door->DoorL->transform().localPosition().x, -0.5f, 1e-5);
    EXPECT_EQ(Listed(), 0);
}

TEST_F(DoorTest, ASwingingDoorTurnsItsLeavesInMirrorToTheLimit) {
    DoorOpen* door = Door("Swing");
    door->openType = DoorOpen::OpenType::Rotate;
    door->moveXYZ = 1;
    door->Open = true;
    sm->DoorAnimeObjSet(door);
    Step(1);
    const float step = door->Rotate[1];
    EXPECT_NEAR(step, 1.6f * 200 / 60, 1e-3);
    Step(60);
    EXPECT_FLOAT_EQ(door->Rotate[1], door->RotateLimit);
    auto yaw = [](const engine::GameObject& leaf) {
        return std::fmod(leaf.transform().localEulerAngles().y + 360.0f, 360.0f);
    };
    EXPECT_NEAR(yaw(*door->DoorL), 95, 1e-2);
    EXPECT_NEAR(yaw(*door->DoorR), 265, 1e-2);
}

TEST_F(DoorTest, APlayerWalkingThroughTheVolumeOpensTheDoorAndItShutsBehindThem) {
    DoorOpen* door = Door("Door");
    auto* volume = door->gameObject().AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = engine::Vec3(4, 3, 4);
    engine::GameObject* player = Obj("Player");
    player->setTag("Player");
    player->transform().setPosition(door->transform().position() + engine::Vec3(0, 0, -10));
    player->AddComponent<engine::BoxCollider>();
    auto* body = player->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;

    body->MovePosition(door->transform().position());
    Step(3);
    EXPECT_EQ(door->HitCnt, 1);
    EXPECT_TRUE(door->Open);
    EXPECT_EQ(sm->DoorAnimeObj[0].get(), door);

    body->MovePosition(door->transform().position() + engine::Vec3(0, 0, 10));
    Step(3);
    EXPECT_EQ(door->HitCnt, 0);
    EXPECT_FALSE(door->Open);
    Step(60);
    EXPECT_EQ(Listed(), 0);
}

}  // namespace
