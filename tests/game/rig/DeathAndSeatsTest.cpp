// The character's health rules (attacker, charms), the ragdoll built from a template and removed
// again, death that settles and freezes, seat places and the daily training of actions.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterJoint.h"
#include "game/character/CharacterStatus.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/SitObject.h"
#include "game/character/rig/Abilities/Die.h"
#include "game/character/rig/Abilities/GenericAction.h"
#include "game/character/rig/Abilities/GenericAnime.h"
#include "game/character/rig/CharacterHealth.h"
#include "game/rig/RigFixture.h"

namespace rigtest {
namespace {

using game::CharacterStatus;
using game::RagdollGenerater;
using game::SitObject;
using game::PlayerRig::CharacterHealth;
using game::PlayerRig::Abilities::Die;
using game::PlayerRig::Abilities::GenericAction;
using game::PlayerRig::Abilities::GenericAnime;

// Drives health, ragdoll, death and training rules on NPCs in a stepped scene, and seat booking on
// benches built by hand. A hit enters through Damage, which weighs sides and charms, lowers health
// and, when the blow is hard or fatal, has the ragdoll built; the passing of steps then brings
// either getting up or the final freeze. A body needs its ragdoll template before the first hard
// hit. Seats follow a fixed order: GetSitPosition reserves a place, GetSittingNum claims it and
// ResetSittingNum gives it back.
class CharacterTest : public RigTest {
protected:
    void SetUp() override {
        RigTest::SetUp();
        npc = Npc({0, 0.05f, 0});
        ASSERT_TRUE(npc);
        go = &npc->gameObject();
        health = go->GetComponent<CharacterHealth>();
        ragdoll = go->GetComponent<RagdollGenerater>();
        status = go->GetComponent<CharacterStatus>();
        ASSERT_TRUE(health && ragdoll && status);
        ragdoll->RagdollSet(Resources::Load("Character/RagdollBoy"));
        enemy = engine_.CreateGameObject("Enemy");
        // Damage compares tags, so the enemy needs one that differs from the NPC's, or Hit would
        // change nothing.
        enemy->setTag("Enemy");
        Steps(3);
    }
    // Lands a hit one unit above the NPC's origin. With the default zero force it only tests the
    // damage rules, unless it kills; a test that wants a limp body passes a force.
    void Hit(float amount, const Vec3& force = Vec3(0)) {
        health->Damage(amount, npc->transform().position() + Vec3(0, 1, 0), force, enemy);
    }

    // Borrowed pointers: the objects are made through the engine and nothing in this class deletes
    // them.
    RigidbodyCharacterController* npc = nullptr;
    GameObject* go = nullptr;
    CharacterHealth* health = nullptr;
    RagdollGenerater* ragdoll = nullptr;
    CharacterStatus* status = nullptr;
    GameObject* enemy = nullptr;
};

TEST_F(CharacterTest, OnlyAHitByAnotherSideChangesHealth) {
    GameObject* friendOfSameTag = engine_.CreateGameObject("Friend");
    // Copying the NPC's own tag puts this object on its side, so the second call has someone
    // behind it and is still ignored.
    friendOfSameTag->setTag(go->tag());
    health->Damage(30, Vec3(0), Vec3(0), nullptr);
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, 100) << "no attacker, no harm (falls, stray volumes)";
    health->Damage(30, Vec3(0), Vec3(0), friendOfSameTag);
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, 100) << "the same side";
    Hit(30);
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, 70);
}

TEST_F(CharacterTest, CharmsCutDamageAndTheBarrierTakesTheHitForItsTime) {
    status->TimeCharmON = true;
    // With this charm running a hit of 30 costs 10, so health goes from 100 to 90.
    status->TimeCharmDamageDown = 50000;
    Hit(30);
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, 90);
    // The first charm is ended here so that the next numbers come from the barrier alone.
    status->TimeCharmDamageDown = 0;
    status->TimeCharmBarrier = 10000;
    // The fraction is deliberate: 2.7 holds two whole points, so the barrier pays 2 * 200 = 400
    // and drops from 10000 to 9600. Health still loses 0.1.
    Hit(2.7f);
    EXPECT_EQ(status->TimeCharmBarrier, 9600) << "200 game seconds per whole point";
    EXPECT_NEAR(health->m_CurrentHealth, 89.9f, 1e-4f);
    status->TimeCharmBarrier = 0;
    status->TimeCharmRecoverUp = 50000;
    health->Heal(5);
    EXPECT_NEAR(health->m_CurrentHealth, 99.9f, 1e-4f) << "recovery-up doubles healing";
}

TEST_F(CharacterTest, AHardHitBuildsTheRagdollOnTheBodysOwnBonesAndGettingUpRemovesIt) {
    engine::Animator* animator = go->GetComponent<engine::Animator>();
    // The blow that fells the body also costs its own point, which is why health reads 99 further
    // down.
    Hit(1, Vec3(0, 0, 7.811f));  // squared 61.01
    ASSERT_TRUE(ragdoll->isRagDoll);
    EXPECT_EQ(ragdoll->m_Rigidbodies.size(), 11u);
    EXPECT_EQ(ragdoll->m_CharacterJoints.size(), 10u) << "every limb but the hips hangs from another";
    EXPECT_EQ(ragdoll->m_Colliders.size(), 11u);
    // The spine is one of the body's own bones, so this pointer outlives the ragdoll and can be
    // used below to see that the added parts are gone.
    Transform* spine = ragdoll->LimbBone(RagdollGenerater::kLimbUpperBody);
    ASSERT_TRUE(spine && spine->gameObject().GetComponent<engine::CharacterJoint>());
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(npc->enabled()) << "an NPC's controller rests while limp";
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, 99);
    Hit(10);
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, 99) << "limp, it takes no damage";
    // Switched back on by hand, because the first build had already turned the animator off and
    // the second call's effect would not show.
    animator->setEnabled(true);
    EXPECT_FALSE(ragdoll->RagdollON(0)) << "a second build only stops the animator";
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(ragdoll->m_Rigidbodies.size(), 11u);

    // 155 steps of 0.02 s make 3.1 s, just past the timer.
    Steps(155);  // the 3 s off timer
    EXPECT_FALSE(ragdoll->isRagDoll);
    EXPECT_TRUE(ragdoll->m_Rigidbodies.empty());
    // The ragdoll's own lists are empty at once, but the components on the bones are looked up
    // only after one more step.
    Steps(1);
    EXPECT_EQ(spine->gameObject().GetComponent<engine::CharacterJoint>(), nullptr) << "no part is left";
    EXPECT_EQ(spine->gameObject().GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(npc->enabled());
    auto* anime = go->GetComponent<GenericAnime>();
    EXPECT_TRUE(anime->m_Active);
    EXPECT_EQ(anime->m_BaseStateName, "getup_A2");
}

// A force of 9 is stronger than the one that fells a body with a template, yet nothing is built
// here. Had the body been marked limp anyway, the second hit would be ignored and health would
// stay at 90 instead of reaching 80.
TEST_F(CharacterTest, ABodyWithoutATemplateIsNotLeftMarkedLimp) {
    RigidbodyCharacterController* bare = Npc({3, 0.05f, 0});
    auto* bareRagdoll = bare->gameObject().GetComponent<RagdollGenerater>();
    auto* bareHealth = bare->gameObject().GetComponent<CharacterHealth>();
    Steps(2);
    bareHealth->Damage(10, Vec3(3, 1, 0), Vec3(0, 0, 9), enemy);
    EXPECT_FALSE(bareRagdoll->isRagDoll);
    EXPECT_TRUE(bareRagdoll->m_Rigidbodies.empty() && bareRagdoll->m_Colliders.empty());
    bareHealth->Damage(10, Vec3(0), Vec3(0), enemy);
    EXPECT_FLOAT_EQ(bareHealth->m_CurrentHealth, 80) << "it still takes damage";
}

TEST_F(CharacterTest, TheDeadStayDownAndAFallenBodyFreezesOnceItSettles) {
    // One run: whether physics may move the limbs, and whether the body is then expected to
    // freeze.
    struct Case {
        bool limbsMove;
        bool frozen;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.limbsMove);
        // The two bodies stand 8 apart, on either side of the fixture's NPC, so that their limbs
        // do not meet.
        RigidbodyCharacterController* body = Npc({c.limbsMove ? 4.0f : -4.0f, 0.05f, 0});
        auto* r = body->gameObject().GetComponent<RagdollGenerater>();
        auto* h = body->gameObject().GetComponent<CharacterHealth>();
        auto* die = body->gameObject().GetComponent<Die>();
        r->RagdollSet(Resources::Load("Character/RagdollBoy"));
        Steps(2);
        // 500 is far over full health and the force is zero, so it is death and not the push that
        // makes the body limp.
        h->Damage(500, Vec3(0), Vec3(0), enemy);
        ASSERT_TRUE(die->m_Active);
        ASSERT_TRUE(r->isRagDoll);
        if (!c.limbsMove) {
            // Kinematic bodies ignore gravity and contacts, so this corpse does not fall. It must
            // then stay unfrozen, with its parts kept and Die still running.
            for (auto& rb : r->m_Rigidbodies) rb->isKinematic = true;
            Steps(1);
        }
        r->RagdollOFF();
        EXPECT_TRUE(r->isRagDoll) << "RagdollOFF at health 0 leaves the body down";
        // 250 steps are 5 s, well past the 3 s after which a living body gets up.
        Steps(250);
        EXPECT_EQ(r->isRagDollDestroy, c.frozen);
        EXPECT_EQ(die->m_Active, !c.frozen);
        EXPECT_EQ(r->m_Rigidbodies.empty(), c.frozen);
        // Frozen or not, the body still counts as limp: freezing drops the rigid bodies but does
        // not clear this flag.
        EXPECT_TRUE(r->isRagDoll);
    }
}

TEST_F(RigTest, ThePlayerKeepsItsControllerWhileLimpAndGetsUpWithoutTheAnimation) {
    RigidbodyCharacterController* player = Player({0, 0.05f, 0});
    auto* r = player->gameObject().GetComponent<RagdollGenerater>();
    r->RagdollSet(Resources::Load("Character/RagdollGirl"));
    Steps(2);
    // The first build answers true; a repeated one answers false, as the NPC test shows.
    ASSERT_TRUE(r->RagdollON(0));
    Steps(10);
    EXPECT_TRUE(player->enabled());
    r->RagdollOFF();
    EXPECT_FALSE(r->isRagDoll);
    EXPECT_FALSE(player->gameObject().GetComponent<GenericAnime>()->m_Active);
}

// ---- Seat places ----

class SeatTest : public RigTest {
protected:
    // A seat with a seat point, `places` place points 0.7 apart and a Middle1 size point 0.1 forward.
    SitObject* Seat(int places, bool passenger = false) {
        GameObject* go = engine_.CreateGameObject("Bench" + std::to_string(++made_));
        GameObject* point = engine_.CreateGameObject("SitPosition");
        point->transform().SetParent(&go->transform(), false);
        GameObject* middle = engine_.CreateGameObject("Middle1");
        middle->transform().SetParent(&go->transform(), false);
        middle->transform().setLocalPosition(Vec3(0, 0, 0.1f));
        auto* seat = go->AddComponent<SitObject>();
        seat->SitPosition = &point->transform();
        seat->PositionMiddle1 = &middle->transform();
        seat->DrivePassengerSeatPose = passenger;
        // A single seat gets no place points, so SitPoints stays empty and the seat answers with
        // its size point instead.
        for (int i = 0; places > 1 && i < places; ++i) {
            GameObject* p = engine_.CreateGameObject("Place" + std::to_string(i));
            p->transform().SetParent(&go->transform(), false);
            p->transform().setLocalPosition(Vec3(0.7f * static_cast<float>(i), 0, 0));
            seat->SitPoints.emplace_back(&p->transform());
        }
        // Called by hand once the points and the passenger flag are set, since the place count and
        // the driver's reserved place depend on them.
        seat->Awake();
        return seat;
    }
    // One sitter's steps 5 of taking a seat: reserve, then claim.
    static int Take(SitObject& seat, int size = 2) {
        // The 0 is the place where the search starts, so sitters fill a bench from the first place
        // upward.
        seat.GetSitPosition(size, true, 0);
        return seat.GetSittingNum();
    }
    int made_ = 0;
};

TEST_F(SeatTest, ABenchOfThreeSeatsThreeAndTurnsAFourthAwayWithoutTouchingAnyPlace) {
    SitObject* bench = Seat(3);
    EXPECT_EQ(bench->HowManyChair, 3);
    EXPECT_EQ(Take(*bench), 0);
    EXPECT_EQ(Take(*bench), 1);
    EXPECT_EQ(Take(*bench), 2);
    EXPECT_FALSE(bench->CanSit());
    Transform* answered = bench->GetSitPosition(2, true, 0);
    EXPECT_EQ(answered, bench->SitPoints[0].get()) << "the start place's point";
    EXPECT_EQ(bench->GetSittingNum(), SitObject::kNoPlace) << "the fourth claims nothing";
    EXPECT_EQ(bench->SittingON, (std::vector<uint8_t>{1, 1, 1}));
    // Place 1 is given up while 0 and 2 stay taken, so the next sitter can only get 1, as the last
    // check shows.
    bench->ResetSittingNum(1);
    EXPECT_EQ(bench->Sitting, (std::vector<uint8_t>{1, 0, 1})) << "standing frees only the place claimed";
    bench->ResetSittingNum(SitObject::kNoPlace);
    EXPECT_EQ(bench->Sitting, (std::vector<uint8_t>{1, 0, 1})) << "no place frees nothing";
    EXPECT_EQ(Take(*bench), 1);
}

TEST_F(SeatTest, PlacePointsTakeTheBodySizeOffsetAndUnknownSizesTheMiddleOne) {
    SitObject* bench = Seat(2);
    for (int size : {2, 9, -1}) {
        SCOPED_TRACE(size);
        Transform* point = bench->GetSitPosition(size, true, 0);
        ASSERT_EQ(point, bench->SitPoints[0].get());
        EXPECT_NEAR(point->localPosition().z, 0.1f, 1e-5f);
        // Frees the reservation made above. Without it the next size would be given place 1 and
        // the pointer check would fail. Repeating the same point also shows that the offset is set
        // and not added: z stays 0.1 and does not grow to 0.2.
        bench->ResetSittingNum(0);
    }
}

TEST_F(SeatTest, AOneSeatChairAnswersItsPointWhenTakenButASecondSitterClaimsNothing) {
    SitObject* chair = Seat(1);
    EXPECT_EQ(Take(*chair), 0);
    // A taken chair still returns a usable point, so a caller cannot tell from it that the seat is
    // full; the claim that follows gives the answer.
    EXPECT_EQ(chair->GetSitPosition(2, true, 0), chair->PositionMiddle1.get());
    EXPECT_EQ(chair->GetSittingNum(), SitObject::kNoPlace);
    SitObject* car = Seat(2, true);
    EXPECT_EQ(car->SittingON, (std::vector<uint8_t>{1, 0})) << "the driver's place";
    EXPECT_EQ(Take(*car), 1);
    car->ResetSittingNum(1);
    EXPECT_EQ(car->SittingON, (std::vector<uint8_t>{1, 0})) << "the passenger standing leaves the driver's place";
}

// ---- Training ----

TEST_F(CharacterTest, ADaysDumbbellCurlsGiveSevenPointsAndTireFromTheFourth) {
    auto* action = go->GetComponent<GenericAction>();
    ASSERT_TRUE(action);
    const std::vector<int> gains{1, 1, 1, 1, 1, 1, 1, 0, 0};
    // Three repetitions are free, the next four cost 20 each (100 down to 20), and the last two
    // bring no point but still cost 1 and 2.
    const std::vector<float> healthAfter{100, 100, 100, 80, 60, 40, 20, 19, 17};
    for (size_t rep = 0; rep < gains.size(); ++rep) {
        SCOPED_TRACE(rep + 1);
        EXPECT_EQ(action->TrainStep(action->LifeArmCnt), gains[rep]);
        EXPECT_FLOAT_EQ(health->m_CurrentHealth, healthAfter[rep]);
    }
    // Health starts at the floor while the body is still tired, so the cost of this repetition has
    // to be cut off.
    health->SetHealthAmount(1);
    action->TrainStep(action->LifeArmCnt);
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, 1) << "never below 1";
    // Clears the day's count: the next repetition earns a point again and costs nothing.
    action->ResetTired();
    health->SetHealthAmount(100);
    EXPECT_EQ(action->TrainStep(action->LifeArmCnt), 1);
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, 100) << "a fresh day";
}

}  // namespace
}  // namespace rigtest
