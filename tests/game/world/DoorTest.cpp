// The moving-door list of the world manager and the automatic doors it steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "SkyWorldFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/render/OcclusionPortal.h"
#include "engine/ui/Text.h"
#include "game/world/Door.h"
#include "game/world/DoorOpen.h"
#include "game/world/KoumonGateManager.h"
#include "support/AllocationCounter.h"

namespace {

using game::DoorOpen;
using game::SystemManager;

// Trigger calls are mostly made by hand and the door list is stepped by hand, so each test decides
// which bodies a door has counted and how many frames it has moved.
class DoorTest : public world_test::SkyWorldFixture {
protected:
    // A sliding door along x with two leaves half a metre from its centre, far from everything.
    DoorOpen* Door(const std::string& name) {
        // Doors stand 50 units apart starting at x = 1000, so the third one made is at 1100 and a
        // body placed at one door is out of reach of the others. The leaves are attached after the
        // component, which is why the shut positions are written here by hand.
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

    // A body far from every door: only the calls made by hand reach the doors.
    engine::Collider& Body(const char* tag, bool trigger = false) {
        // The qualified name calls the fixture's own helper, which this method hides; an
        // unqualified call would recurse for ever.
        engine::Collider& c = SkyWorldFixture::Body(tag, trigger);
        c.transform().setPosition(engine::Vec3(-1000, 0, 0));
        return c;
    }

    // A door with a shut portal, made as a scene file makes it (the door takes the portal when made).
    DoorOpen* PortalDoor(const std::string& name, bool scripted) {
        engine::GameObject* go = Obj(name, false);
        go->AddComponent<engine::OcclusionPortal>()->open = false;
        auto* door = go->AddComponent<DoorOpen>();
        door->ScriptAnimationON = scripted;
        go->SetActive(true);
        return door;
    }

    // Counts filled slots wherever they are, so it would not notice a gap or a wrong order; tests
    // that care about order compare DoorAnimeObj entries directly.
    int Listed() const {
        int n = 0;
        for (const auto& slot : sm->DoorAnimeObj) n += slot ? 1 : 0;
        return n;
    }

    // One frame of the world manager's door step, at the fixed frame time.
    void Step(int frames = 1) {
        // One call moves a listed door by a sixtieth of a second: a swinging door has turned 1.6 x
        // 200 / 60 degrees after a single step.
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            sm->DoorAnimeStep();
        }
    }

    // Counts the doors made so far and only grows. GoogleTest builds a new fixture object for each
    // test, so every test starts again from zero.
    int doors_ = 0;
};

// Uses one door more than there are slots, so the last registration meets a full list.
TEST_F(DoorTest, RegisteringKeepsOrderIgnoresDoorsAlreadyListedAndStopsAtTwentySlots) {
    std::vector<DoorOpen*> doors;
    for (int i = 0; i < 21; ++i) doors.push_back(Door("Door" + std::to_string(i)));
    sm->DoorAnimeObjSet(doors[0]);
    sm->DoorAnimeObjSet(doors[0]);
    EXPECT_EQ(Listed(), 1);
    // Starts at 1 because the first door already holds slot 0. The last pass offers the 21st door,
    // which must be turned away without pushing out an earlier one.
    for (int i = 1; i < 21; ++i) sm->DoorAnimeObjSet(doors[static_cast<size_t>(i)]);
    EXPECT_EQ(Listed(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(sm->DoorAnimeObj[static_cast<size_t>(i)].get(), doors[static_cast<size_t>(i)]);

    // The 21st, open but unlisted, does not move until it is entered again while a slot is free.
    for (auto* d : doors) d->Open = true;
    // One step is enough to tell them apart: the door in the last slot has begun to slide, while
    // the door without a slot has its Open flag set and still does not move. Motion comes from the
    // list, not from the flag alone.
    Step();
    EXPECT_GT(doors[19]->Slide[0], 0);
    EXPECT_EQ(doors[20]->Slide[0], 0);
}

TEST_F(DoorTest, RemovingTheFirstOfThreeKeepsTheOtherTwoMovingInOrder) {
    DoorOpen* a = Door("A");
    DoorOpen* b = Door("B");
    DoorOpen* c = Door("C");
    // All three are open and listed, so after the removal any difference in movement can only come
    // from the list.
    for (auto* d : {a, b, c}) {
        d->Open = true;
        sm->DoorAnimeObjSet(d);
    }
    // Removal closes the gap: b moves from slot 1 to 0, c from 2 to 1, and slot 2 becomes empty.
    sm->DoorAnimeObjDestory(a);
    EXPECT_EQ(sm->DoorAnimeObj[0].get(), b);
    EXPECT_EQ(sm->DoorAnimeObj[1].get(), c);
    EXPECT_FALSE(sm->DoorAnimeObj[2]);
    Step();
    // Its Open flag is still set, but a door that is off the list is no longer stepped.
    EXPECT_EQ(a->Slide[0], 0);
    EXPECT_GT(b->Slide[0], 0);
    EXPECT_GT(c->Slide[0], 0);
}

// Guards the removal made while the list is being walked. When a drops out of slot 0, b moves into
// it, so a walk that simply went on to slot 1 would pass b by for that frame.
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
    // The frame that follows lets the destruction take effect, so that the null check finds an
    // entry that no longer refers to a door.
    engine_.Destroy(&b->gameObject());
    Frames(1);
    sm->DoorAnimeObjNullCheck();
    EXPECT_EQ(sm->DoorAnimeObj[0].get(), a);
    EXPECT_EQ(sm->DoorAnimeObj[1].get(), c);
    EXPECT_EQ(Listed(), 2);
}

// HitCnt holds the number of bodies inside, and the door begins to shut only when the last of them
// leaves.
TEST_F(DoorTest, TwoBodiesEnterOneLeavesTheDoorStaysOpenTheSecondLeavesItClosesAndUnlists) {
    DoorOpen* door = Door("Door");
    engine::Collider& p = Body("Player");
    engine::Collider& e = Body("Enemy");
    door->OnTriggerEnter(p);
    door->OnTriggerEnter(e);
    EXPECT_EQ(door->HitCnt, 2);
    EXPECT_EQ(sm->DoorAnimeObj[0].get(), door);
    // Each leaf travels one unit, from -0.5 to 0.5 on the left. At 1.6 / 60 per step that takes 38
    // steps, so 60 leave a margin, and the opening must stop at the limit instead of running on.
    Step(60);  // 1.6 units per second: fully open after well under a second
    EXPECT_FLOAT_EQ(door->Slide[0], door->SlideLimit);
    EXPECT_NEAR(door->DoorL->transform().localPosition().x, 0.5f, 1e-5);  // the leaves part
    EXPECT_NEAR(door->DoorR->transform().localPosition().x, -0.5f, 1e-5);
    // The count falls from 2 to 1 here, so the door must stay open; the next exit takes it to 0
    // and clears Open.
    door->OnTriggerExit(p);
    EXPECT_TRUE(door->Open);
    door->OnTriggerExit(e);
    EXPECT_FALSE(door->Open);
    // Shutting runs back over the same distance. Once the opening is back at 0 with nobody
    // counted, the door gives up its slot.
    Step(60);
    EXPECT_EQ(door->Slide[0], 0);
    EXPECT_NEAR(door->DoorL->transform().localPosition().x, -0.5f, 1e-5);
    EXPECT_EQ(Listed(), 0);
}

// A body has to pass two conditions, a tag the door reacts to and a collider that is not itself a
// trigger. The first two bodies each fail one of them.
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

// An exit can arrive without a counted entry, here because Open was set directly. The count must
// stay at 0 instead of going to -1, and the door still shuts.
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
    // Part of the 60 steps went into opening, and OpenedWaitCnt has counted only since the door
    // stood fully open. Reading it here lets the next call land exactly on the limit whatever the
    // opening took.
    const int waited = door->OpenedWaitCnt;
    Step(DoorOpen::kSlideCheckFrames - waited);
    EXPECT_TRUE(door->Open);
    // The check runs on the step after the count has reached kSlideCheckFrames. It finds nobody
    // near the door, so it clears both the stale count and the Open flag.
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
    // An ordinary close from fully open needs 38 steps, so leaves that are home after a single
    // step show that the motion was skipped. The call only prepares this; the leaves are moved by
    // the step that follows.
    door->DoorCloseInstant();
    Step(1);
    EXPECT_NEAR(door->DoorL->transform().localPosition().x, -0.5f, 1e-5);
    EXPECT_EQ(Listed(), 0);
}

TEST_F(DoorTest, ASwingingDoorTurnsItsLeavesInMirrorToTheLimit) {
    DoorOpen* door = Door("Swing");
    door->openType = DoorOpen::OpenType::Rotate;
    // Picks the y axis, so the angle is kept in Rotate[1].
    door->moveXYZ = 1;
    door->Open = true;
    sm->DoorAnimeObjSet(door);
    Step(1);
    const float step = door->Rotate[1];
    // That is about 5.33 degrees per frame. The 95 degree limit is passed on the 18th step, where
    // the angle has to be cut back to exactly 95.
    EXPECT_NEAR(step, 1.6f * 200 / 60, 1e-3);
    Step(60);
    EXPECT_FLOAT_EQ(door->Rotate[1], door->RotateLimit);
    // Brings the angle into the range 0 to 360, so the right leaf's turn of -95 is read as 265.
    auto yaw = [](const engine::GameObject& leaf) {
        return std::fmod(leaf.transform().localEulerAngles().y + 360.0f, 360.0f);
    };
    EXPECT_NEAR(yaw(*door->DoorL), 95, 1e-2);
    EXPECT_NEAR(yaw(*door->DoorR), 265, 1e-2);
}

// A door at its limit has no change of opening to apply, yet the step must still write the leaf's
// pose, or a leaf that was knocked aside would stay there.
TEST_F(DoorTest, ALeafMovedByHandWhileItsDoorStandsOpenIsPutBackOnTheNextStep) {
    for (const DoorOpen::OpenType type : {DoorOpen::OpenType::Slide, DoorOpen::OpenType::Rotate}) {
        const bool sliding = type == DoorOpen::OpenType::Slide;
        DoorOpen* door = Door(sliding ? "HeldSlide" : "HeldSwing");
        door->openType = type;
        door->moveXYZ = 1;
        door->Open = true;
        sm->DoorAnimeObjSet(door);
        Step(60);  // at the limit: the opening no longer changes
        engine::Transform& leaf = door->DoorR->transform();
        const engine::Vec3 pos = leaf.localPosition();
        const engine::Quat rot = leaf.localRotation();
        // An undisturbed step must reproduce the pose exactly; this is what allows the comparisons
        // after the disturbance to use plain equality instead of a tolerance.
        Step(1);
        ASSERT_EQ(leaf.localPosition(), pos);
        ASSERT_EQ(leaf.localRotation(), rot);

        // Both position and rotation are disturbed, but only the one that this kind of door drives
        // is checked afterwards.
        leaf.setLocalPosition(pos + engine::Vec3(0, 0.3f, 0));
        leaf.setLocalEulerAngles(engine::Vec3(0, 10, 0));
        Step(1);
        if (sliding)
            EXPECT_EQ(leaf.localPosition(), pos) << "the sliding leaf is back where its door holds it";
        else
            EXPECT_EQ(leaf.localRotation(), rot) << "the swinging leaf is turned back to its door's angle";
    }
}

// Compares LeafRotation with the general Euler conversion bit for bit, both for turns about a
// single axis and for turns that combine several.
TEST(DoorLeafTurn, IsTheEulerRotationToTheBitForOneAxisAndEveryOtherCase) {
    // Compares bytes because operator== on floats would take 0.0 and -0.0 as equal and a NaN as
    // different from itself.
    auto same = [](const engine::Quat& a, const engine::Quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Besides ordinary angles this holds half and full turns, values too small for a normal float,
    // a huge one, negative zero, infinity and NaN, where a shortcut would most easily part from
    // the full formula.
    const std::vector<float> angles = {95, -95, 1.6f * 200 / 60, 90, 180, -180, 360, 720, 1e-40f, -1e-40f, 1e30f, -0.0f, inf, nan};
    int checked = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (int signs = 0; signs < 4; ++signs) {
            // Puts the angle on the chosen axis and a zero on the other two, with the two bits of
            // signs choosing the sign of each zero. For axis 1 and signs 2, x gets 0.0 and z gets
            // -0.0.
            auto at = [&](float a) {
                engine::Vec3 d;
                int other = 0;
                for (int i = 0; i < 3; ++i) d[i] = i == axis ? a : ((signs >> other++) & 1 ? -0.0f : 0.0f);
                return d;
            };
            for (float a : angles) {
                EXPECT_TRUE(same(DoorOpen::LeafRotation(at(a)), engine::math::Euler(at(a)))) << "axis " << axis << " angle " << a;
                ++checked;
            }
            // A sweep over the angles a leaf goes through, in uneven steps.
            int differ = 0;
            float first = 0;
            for (float a = -400; a < 400; a += 0.0137f) {
                // Mismatches are counted and only the first angle is kept, so a broken formula
                // gives one message per sweep instead of tens of thousands.
                if (!same(DoorOpen::LeafRotation(at(a)), engine::math::Euler(at(a))) && differ++ == 0) first = a;
                ++checked;
            }
            EXPECT_EQ(differ, 0) << "axis " << axis << ", first at " << first;
        }
    // Turns about several axes take the full product.
    for (const engine::Vec3 d : {engine::Vec3(10, 20, 0), engine::Vec3(0, 95, 3), engine::Vec3(1, 2, 3), engine::Vec3(nan, 5, 0)})
        EXPECT_TRUE(same(DoorOpen::LeafRotation(d), engine::math::Euler(d)));
    // Proves that the sweeps really ran: 800 / 0.0137 is about 58,400 angles, and 3 axes with 4
    // sign patterns make roughly 700,000.
    EXPECT_GT(checked, 600000);
}

// Here the enter and exit calls come from the physics system and not from the test, so the whole
// path from a moving body to the door list is covered.
TEST_F(DoorTest, APlayerWalkingThroughTheVolumeOpensTheDoorAndItShutsBehindThem) {
    DoorOpen* door = Door("Door");
    auto* volume = door->gameObject().AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = engine::Vec3(4, 3, 4);
    engine::GameObject* player = Obj("Player");
    player->setTag("Player");
    // The volume reaches 2 units from the door along z, so 10 units away is well outside on either
    // side.
    player->transform().setPosition(door->transform().position() + engine::Vec3(0, 0, -10));
    player->AddComponent<engine::BoxCollider>();
    auto* body = player->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;

    // The body is moved through physics, not by setting its transform. The three frames give the
    // simulation time to carry it there and report the contact.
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

TEST_F(DoorTest, ThePortalOpensAsSomeoneEntersAndShutsOnceTheDoorIsShutAndEmpty) {
    DoorOpen* door = PortalDoor("PortalDoor", true);
    engine::OcclusionPortal* portal = door->m_OcclusionPortal.get();
    // The door was never handed the portal by the test, so this shows that it found the one on its
    // own object.
    ASSERT_EQ(portal, door->GetComponent<engine::OcclusionPortal>());

    engine::Collider& p = Body("Player");
    engine::Collider& e = Body("Enemy");
    door->OnTriggerEnter(p);
    door->OnTriggerEnter(e);
    EXPECT_TRUE(portal->open);
    Step(60);
    door->OnTriggerExit(p);
    Step(60);
    EXPECT_TRUE(portal->open) << "one body is still inside";
    door->OnTriggerExit(e);
    // One step after the last exit the leaves are still on their way, and a portal shut now would
    // hide what can be seen through the gap. It has to wait until they meet.
    Step(1);
    EXPECT_TRUE(portal->open) << "still closing";
    Step(60);
    EXPECT_FALSE(portal->open);
    EXPECT_EQ(Listed(), 0);
}

// With ScriptAnimationON off the code does not move the leaves, so an entry touches only the
// portal: Open stays false and no slot is taken.
TEST_F(DoorTest, AnAnimatedDoorWithoutCodeMotionOpensItsPortalButIsNeverListed) {
    DoorOpen* door = PortalDoor("AnimDoor", false);
    door->OnTriggerEnter(Body("Car"));
    EXPECT_TRUE(door->m_OcclusionPortal->open);
    EXPECT_FALSE(door->Open);
    EXPECT_EQ(Listed(), 0);
}

// Each case gives the door a count from a body that is far away, then places someone else beside
// it. Only the layer of that bystander decides whether the check keeps the door open.
TEST_F(DoorTest, ThePresenceCheckKeepsTheDoorForABodyOnThePlayerOrEnemyLayerOnly) {
    struct Case {
        const char* layer;
        bool held;
    };
    for (const Case& c : {Case{"Player", true}, Case{"Enemy", true}, Case{"Default", false}}) {
        SCOPED_TRACE(c.layer);
        DoorOpen* door = Door(std::string("Held") + c.layer);
        engine::GameObject* stander = Obj(std::string("Stander") + c.layer);
        stander->setLayer(engine::Layers::NameToLayer(c.layer));
        stander->transform().setPosition(door->transform().position() + engine::Vec3(1, 0, 0));
        stander->AddComponent<engine::BoxCollider>();
        door->OnTriggerEnter(Body("Player"));
        Step(60);
        // Runs exactly as far as the step on which the check takes place, one past
        // kSlideCheckFrames, whatever part of the first 60 steps went into opening.
        Step(DoorOpen::kSlideCheckFrames + 1 - door->OpenedWaitCnt);
        EXPECT_EQ(door->Open, c.held);
        // The count now says what the check found: 1 with the bystander on a layer that matters, 0
        // otherwise.
        EXPECT_EQ(door->HitCnt, c.held ? 1 : 0);
        EXPECT_EQ(door->OpenedWaitCnt, 0) << "counted again from the check";
        // Clears the bystander and shuts the door, so that the next case does not start with this
        // door still in the list.
        engine_.Destroy(stander);
        door->DoorCloseInstant();
        door->HitCnt = 0;
        Step(2);
    }
}

TEST_F(DoorTest, TwentyDoorsOpeningShuttingAndCheckedForBodiesAllocateNothing) {
    std::vector<DoorOpen*> doors;
    // Fills every slot, with sliding and swinging doors in turn, so both kinds of motion are
    // measured under full load.
    for (int i = 0; i < SystemManager::kDoorSlots; ++i) {
        DoorOpen* d = Door("Alloc" + std::to_string(i));
        d->openType = i % 2 ? DoorOpen::OpenType::Rotate : DoorOpen::OpenType::Slide;
        doors.push_back(d);
    }
    engine::Collider& body = Body("Player");
    auto cycle = [&] {
        for (DoorOpen* d : doors) d->OnTriggerEnter(body);
        Step(30);
        // Runs the presence check directly instead of waiting for it. The shared body is far from
        // all the doors, so each check finds nobody and the entries that follow count from zero
        // again.
        for (DoorOpen* d : doors) d->DoorHitObjCheck();
        for (DoorOpen* d : doors) d->OnTriggerEnter(body);
        Step(30);
        for (DoorOpen* d : doors) d->OnTriggerExit(body);
        Step(90);
    };
    // The first round may still grow buffers that are then reused; only the second, which starts
    // from the same empty list, is measured.
    cycle();  // warm up
    ASSERT_EQ(Listed(), 0);
    const long before = kvtest::g_allocations.load();
    cycle();
    EXPECT_EQ(kvtest::g_allocations.load() - before, 0);
    EXPECT_EQ(Listed(), 0);
}

// The gate is not in the world manager's door list: running frames is enough to move it, so these
// tests call Frames and never Step.
class GateTest : public DoorTest {
protected:
    game::KoumonGateManager* Gate(DoorOpen::OpenType type, int axis) {
        // Stays inactive until the leaves, the kind of motion and the axis are set, so the gate
        // wakes up fully configured.
        engine::GameObject* go = Obj("Koumon", false);
        gate = go->AddComponent<game::KoumonGateManager>();
        for (int side = 0; side < 2; ++side) {
            engine::GameObject* leaf = Obj(side ? "KoumonR" : "KoumonL");
            leaf->transform().SetParent(&go->transform(), false);
            leaf->transform().setLocalPosition(engine::Vec3(side ? 2.0f : -2.0f, 0, 0));
            (side ? gate->DoorR : gate->DoorL) = RefOf(leaf);
        }
        gate->openType = type;
        gate->moveXYZ = axis;
        go->SetActive(true);
        return gate;
    }
    game::KoumonGateManager* gate = nullptr;
};

TEST_F(GateTest, TheSlidingGateOpensToItsLimitWhileOpenIsSetAndShutsWhenItIsCleared) {
    Gate(DoorOpen::OpenType::Slide, 0);
    EXPECT_EQ(game::KoumonGateManager::Instance(), gate);
    Frames(10);
    EXPECT_TRUE(gate->isClose);
    EXPECT_EQ(gate->Slide[0], 0);
    gate->Open = true;
    // After one frame the gate is between its two ends, so neither flag may be set; isClose and
    // isOpen are not opposites of each other.
    Frames(1);
    EXPECT_FALSE(gate->isClose);
    EXPECT_FALSE(gate->isOpen);
    Frames(60);
    EXPECT_TRUE(gate->isOpen);
    EXPECT_FLOAT_EQ(gate->Slide[0], 1);
    // The opening of 1 is added on the left and taken away on the right: -2 becomes -1 and 2
    // becomes 1.
    EXPECT_NEAR(gate->DoorL->transform().localPosition().x, -1, 1e-5);
    EXPECT_NEAR(gate->DoorR->transform().localPosition().x, 1, 1e-5);
    gate->Open = false;
    Frames(1);
    EXPECT_FALSE(gate->isOpen);
    EXPECT_FALSE(gate->isClose);
    Frames(60);
    EXPECT_TRUE(gate->isClose);
    EXPECT_NEAR(gate->DoorL->transform().localPosition().x, -2, 1e-5);
}

TEST_F(GateTest, TheSwingingGateTurnsItsLeavesInMirrorAndStopsAtTheLimit) {
    Gate(DoorOpen::OpenType::Rotate, 1);
    gate->Open = true;
    // At the end of these frames the right leaf stands at -95 degrees, which the helper below
    // reads as 265.
    Frames(60);
    EXPECT_TRUE(gate->isOpen);
    EXPECT_FLOAT_EQ(gate->Rotate[1], 95);
    auto yaw = [](const engine::GameObject& leaf) {
        return std::fmod(leaf.transform().localEulerAngles().y + 360.0f, 360.0f);
    };
    EXPECT_NEAR(yaw(*gate->DoorL), 95, 1e-2);
    EXPECT_NEAR(yaw(*gate->DoorR), 265, 1e-2);
    gate->Open = false;
    Frames(60);
    EXPECT_TRUE(gate->isClose);
    EXPECT_EQ(gate->Rotate[1], 0);
}

TEST_F(DoorTest, TheHingedDoorTogglesWithEOnlyWhileThePlayerIsInsideAndSaysSo) {
    auto* label = Obj("Prompt")->AddComponent<engine::Text>();
    engine::GameObject* go = Obj("Hinged", false);
    go->transform().setEulerAngles(engine::Vec3(0, 30, 0));
    auto* door = go->AddComponent<game::Door>();
    door->txt = engine::Ref<engine::Text>(label);
    go->SetActive(true);
    // The open angle is taken from the rotation the object had when it was activated: 30 + 90 =
    // 120.
    EXPECT_NEAR(door->openRot.y, 120, 1e-3);

    // Holds the key for one frame and releases it for another, so that the next call counts as a
    // new press and toggles the door once.
    auto pressE = [this] {
        engine::Input::PressKey(engine::KeyCode::E);
        Frames(1);
        engine::Input::ReleaseKey(engine::KeyCode::E);
        Frames(1);
    };
    pressE();
    EXPECT_FALSE(door->open) << "the player is not in the volume";

    engine::Collider& player = Body("Player");
    door->OnTriggerEnter(Body("Enemy"));
    EXPECT_FALSE(door->trig);
    door->OnTriggerEnter(player);
    pressE();
    EXPECT_TRUE(door->open);
    EXPECT_EQ(label->text, "Close E");
    Frames(300);  // five seconds of smoothing at factor 2 per second
    // Smoothing closes in on the target without a fixed end, hence the wide tolerance of half a
    // degree.
    EXPECT_NEAR(go->transform().eulerAngles().y, 120, 0.5);
    pressE();
    EXPECT_FALSE(door->open);
    EXPECT_EQ(label->text, "Open E");
    door->OnTriggerExit(player);
    // Leaving replaces the prompt with a single space, not with an empty string.
    EXPECT_EQ(label->text, " ");
    Frames(300);
    EXPECT_NEAR(go->transform().eulerAngles().y, 30, 0.5);
}

// A door that has come to rest must still notice each way its rotation or its target can change,
// or it would stay at the wrong angle.
TEST_F(DoorTest, AHingedDoorAtRestTurnsBackWhenPushedTurnedWithItsFrameOrSentElsewhere) {
    engine::GameObject* frame = Obj("HingeFrame");
    engine::GameObject* go = Obj("Hinged", false);
    go->transform().SetParent(&frame->transform(), false);
    go->transform().setEulerAngles(engine::Vec3(0, 30, 0));
    auto* door = go->AddComponent<game::Door>();
    go->SetActive(true);
    auto yaw = [&] { return go->transform().eulerAngles().y; };
    Frames(10);
    ASSERT_NEAR(yaw(), 30, 1e-3) << "shut and at rest";

    go->transform().setEulerAngles(engine::Vec3(0, 50, 0));  // pushed aside
    Frames(300);
    EXPECT_NEAR(yaw(), 30, 0.5);

    // The door is carried along to about 70 degrees in the world. Its target is a world angle, so
    // it has to turn back to 30 although its angle relative to the frame was right before.
    frame->transform().setEulerAngles(engine::Vec3(0, 40, 0));  // the frame turns, the door with it
    Frames(300);
    EXPECT_NEAR(yaw(), 30, 0.5) << "the door goes back to its own shut angle in the world";

    door->defaulRot = engine::Vec3(0, 10, 0);  // its shut angle changed while at rest
    Frames(300);
    EXPECT_NEAR(yaw(), 10, 0.5);
}

}  // namespace
