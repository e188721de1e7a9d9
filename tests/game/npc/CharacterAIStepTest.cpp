// The behaviour component's physics step: gates, its own thinking slot, the distance box and its range
// table, hiding and freezing, coarse stepping, recovery and the state handlers with the queued dispatch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CharacterAITestFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/SitObject.h"
#include "game/conversation/ChatEvent.h"

namespace aitest {
namespace {

using Place = game::SystemManager::PlaceID;

// Drives the behaviour component through whole engine steps and reads the result back from its
// public fields. Each test builds an NPC, sets modes, flags or queue fields by hand, places the
// player relative to it and steps the world. Near clears the coarse stepping, so every step counts
// unless a test hides the body. Hungry serves as the counter of thinks, since the tests expect it
// to rise by one with each. The world lives as long as the test, so NPCs from earlier rounds of a
// case loop keep stepping beside the new one.
class StepTest : public AIFixture {
protected:
    // An NPC in full stepping next to the player.
    CharacterAI* Near(int id, Move mode = Move::None) {
        CharacterAI* ai = Npc(id, kOpenGround, mode);
        ai->LoopControl = false;
        ai->LoopControlBai = 1;
        return ai;
    }
    int Hunger(const CharacterAI& ai) const { return ai.m_CharacterStatus->Hungry; }
    void PlayerAwayBy(float dx) { SetPlayer(kOpenGround + Vec3{dx, 0, 0}, Place::None); }
};

// One full cycle is 151 steps, not 150, because 0 and 150 are both counter values: 1 after the
// first step, 150 after 149 more, then 0. The other tests use windows of 151 or 302 steps for this
// reason, so that every slot comes up once or twice.
TEST_F(StepTest, CounterRunsFromZeroTo150AndWraps) {
    CharacterAI* ai = Near(-1);
    Steps(1);
    const int first = ai->frameCnt;
    EXPECT_EQ(first, 1);
    Steps(149);
    EXPECT_EQ(ai->frameCnt, 150);
    Steps(1);
    EXPECT_EQ(ai->frameCnt, 0);
    Steps(1);
    EXPECT_EQ(ai->frameCnt, 1);
}

// 302 steps are two full cycles, so an ID that equals some counter value thinks twice. IDs -1 and
// 151 never match the counter, which runs from 0 to 150, and so never think on their own.
TEST_F(StepTest, ThinksOnlyOnItsOwnSlotOrOnStepOneForCrowdNpcs) {
    struct Case {
        int id;
        bool crowd;
        int thinks;  // in 302 steps
    };
    // The crowd flag gives even ID -1 a slot. In the last row the NPC's own slot and the crowd
    // slot are both 1, and the result must still be 2, not 4: matching both conditions is one
    // think.
    const Case cases[] = {{149, false, 2}, {150, false, 2}, {0, false, 2}, {-1, false, 0},
                          {151, false, 0}, {-1, true, 2},   {1, true, 2}};
    // Past the world manager's per-character flags (150 of them): the flag test must stay in bounds.
    sm->AItimeUpdate.fill(true);
    for (const Case& c : cases) {
        CharacterAI* ai = Near(c.id);
        ai->MobAItimeLoad = c.crowd;
        Steps(302);
        EXPECT_EQ(Hunger(*ai), c.thinks) << "id " << c.id << (c.crowd ? " crowd" : "");
    }
}

// Slot 10 comes up exactly once in 151 steps, so a hunger of 0 means that this one chance was
// refused by the mode or by the ducking flag.
TEST_F(StepTest, FightingFleeingOrDuckingNpcsDoNotThink) {
    for (const Move m : {Move::Chase, Move::Attack, Move::Runaway}) {
        CharacterAI* ai = Near(10, m);
        // An attacker within reach keeps the fight going.
        CharacterAI* attacker = Near(-1);
        // One unit from the NPC, close enough that neither chase nor attack is given up during the
        // 151 steps. If the fight ended before slot 10, the NPC would think and the hunger check
        // would fail for the wrong reason.
        attacker->transform().setPosition(kOpenGround + Vec3{1, 0, 0});
        ai->AttackerAdd(&attacker->gameObject());
        Steps(151);
        // Chase and Attack may change into each other while the fight lasts, so for these two the
        // test asks only whether there is still an attacker. Runaway has to stay the same mode.
        EXPECT_TRUE(m == Move::Runaway ? ai->isMoveMode == m : ai->isAttacker()) << static_cast<int>(m);
        EXPECT_EQ(Hunger(*ai), 0) << static_cast<int>(m);
    }
    // This NPC has the mode None, which does not block thinking, so the ducking flag alone
    // explains the 0. The second window of 151 steps passes slot 10 once more and gives the 1.
    CharacterAI* ducking = Near(10);
    ducking->isDucking = true;
    Steps(151);
    EXPECT_EQ(Hunger(*ducking), 0);
    ducking->DuckingOFF();
    Steps(151);
    EXPECT_EQ(Hunger(*ducking), 1) << "thinking comes back when the ducking ends";
}

TEST_F(StepTest, ViewRangeFollowsThePlaceTable) {
    struct Case {
        Place npc, player;
        float height;
        int fpsMinus;
        float range;
    };
    // All rows start from a base range of 45. The place pair picks the range, then the frame rate
    // deduction is added: 45 - 5 = 40, while 45 - 50 = -5 is raised to 2. Inside the school a
    // height difference of 2.5 gives 0, and this 0 must escape the lower limit of 2, or NPCs on
    // another floor would be shown close by.
    const Case cases[] = {
        {Place::SchoolGround, Place::SchoolIn, 0, 0, 100}, {Place::SchoolBaseBall, Place::None, 0, 0, 100},
        {Place::SchoolIn, Place::SchoolOut, 0, 0, 8},      {Place::SchoolIn, Place::SchoolIn, 2.5f, 0, 0},
        {Place::SchoolIn, Place::SchoolIn, 2.5f, -10, 0},  // the 0 stays 0
        {Place::SchoolIn, Place::SchoolIn, 2, 0, 18},      // not more than 2: same floor
        {Place::SchoolIn, Place::Yuhodo, 0, 0, 18},        {Place::SchoolOut, Place::SchoolIn, 0, 0, 25},
        {Place::Jutaku, Place::SchoolIn, 0, 0, 18},        {Place::SchoolOut, Place::SchoolOut, 0, 0, 45},
        {Place::None, Place::Yuenchi, 0, -5, 40},          {Place::None, Place::None, 0, -50, 2},  // never below 2
    };
    for (const Case& c : cases) {
        const float d =
            CharacterAI::ViewRange(static_cast<int>(c.npc), static_cast<int>(c.player), c.height, 45, c.fpsMinus);
        EXPECT_FLOAT_EQ(d, c.range) << static_cast<int>(c.npc) << " " << static_cast<int>(c.player) << " h " << c.height
                                    << " fps " << c.fpsMinus;
    }
    // With no row of the table applying, the base passes through unchanged, so 45 is not an upper
    // limit.
    EXPECT_FLOAT_EQ(CharacterAI::ViewRange(0, 0, 0, 280, 0), 280) << "a sniper's range is the far plane";
}

// With both places None the range is 45, so 46 is just outside and one step has to hide the body
// completely: model, skeleton, physics and collider. The hiding also sets the pair LoopControl and
// LoopControlBai, which starts the coarse stepping.
TEST_F(StepTest, BeyondTheBoxTheBodyIsHiddenFrozenAndSteppedCoarselyAndComesBackWhenNear) {
    CharacterAI* ai = Near(-1);
    engine::Rigidbody* body = ai->m_Rigidbody.get();
    engine::CapsuleCollider* capsule = ai->m_CapsuleCollider.get();
    PlayerAwayBy(46);
    Steps(1);
    EXPECT_FALSE(ai->Mesh->activeSelf());
    EXPECT_FALSE(ai->Root->activeSelf());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(capsule->enabled());
    EXPECT_TRUE(ai->LoopControl);
    EXPECT_EQ(ai->LoopControlBai, 150);

    // A single step must be enough to return although the NPC is now stepped coarsely. The
    // distance check therefore may not wait for a coarse turn, or a player walking up would meet
    // invisible NPCs for up to a few seconds.
    PlayerAwayBy(45);  // on the edge of the box counts as inside
    Steps(1);
    EXPECT_TRUE(ai->Mesh->activeSelf());
    EXPECT_TRUE(ai->Root->activeSelf());
    EXPECT_FALSE(body->isKinematic);
    // The fixture creates the body with gravity off, so true here is a value set by the behaviour
    // and not the fixture's own setting brought back.
    EXPECT_TRUE(body->useGravity);
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(capsule->enabled());
    EXPECT_FALSE(capsule->isTrigger);
    EXPECT_FALSE(ai->LoopControl);
    EXPECT_EQ(ai->LoopControlBai, 1);
}

// Two separate reasons keep full stepping, each tested while the other one is absent: the chaser
// is busy with SkipAI on, the walker is not busy but SkipAI is off. In both cases the model is
// still hidden, so hiding and coarse stepping are decided separately.
TEST_F(StepTest, BusyNpcsAndTheSkipSettingOffKeepFullSteppingWhenHidden) {
    CharacterAI* chaser = Near(-1, Move::Chase);
    save->SkipAI = true;
    PlayerAwayBy(100);
    Steps(1);
    EXPECT_FALSE(chaser->Mesh->activeSelf());
    EXPECT_FALSE(chaser->LoopControl);

    CharacterAI* walker = Near(-1);
    // The player returns for one step so that the walker is shown first. It then goes through the
    // change from shown to hidden with SkipAI already off, which is the moment under test.
    PlayerAwayBy(0);
    Steps(1);
    save->SkipAI = false;
    PlayerAwayBy(100);
    Steps(1);
    EXPECT_FALSE(walker->Mesh->activeSelf());
    EXPECT_FALSE(walker->LoopControl);
}

TEST_F(StepTest, VisibleAlwaysIsNeverHidden) {
    CharacterAI* ai = Near(-1);
    ai->VisibleAlways = true;
    PlayerAwayBy(500);
    Steps(2);
    EXPECT_TRUE(ai->Mesh->activeSelf());
    EXPECT_FALSE(ai->m_Rigidbody->isKinematic);
}

// In 302 steps, two cycles, the coarse NPC gets 4 whole steps and the other one 302. Both are
// hidden at the same distance, so LoopControl is the only thing that separates them.
TEST_F(StepTest, ACoarseNpcRunsItsWholeStepAtMostTwicePer151Steps) {
    // The ColliderOff action marks every step that gets past the gates.
    auto runs = [this](CharacterAI& ai, int steps) {
        // The flag is cleared before every step because it would otherwise stay set from an
        // earlier run and count steps that were stopped at a gate.
        int n = 0;
        for (int i = 0; i < steps; ++i) {
            ai.SitDisableColFlag = false;
            Steps(1);
            if (ai.SitDisableColFlag) ++n;
        }
        return n;
    };
    CharacterAI* coarse = Near(40);
    coarse->isActionMode = Action::ColliderOff;
    CharacterAI* full = Near(41);
    full->isActionMode = Action::ColliderOff;
    PlayerAwayBy(100);
    Steps(1);
    ASSERT_TRUE(coarse->LoopControl);
    // The step before made both NPCs coarse, so this one is put back by hand. It stays in full
    // stepping only because a body that is already hidden is not switched to coarse again;
    // otherwise the count of 302 would fail.
    full->LoopControl = false;
    EXPECT_EQ(runs(*coarse, 302), 4);
    EXPECT_EQ(runs(*full, 302), 302);
}

// The step that brings loopWait from 1 to 0 is still a held one: after 100 steps the counter has
// not moved, and step 101 is the first to count.
TEST_F(StepTest, LoopWaitHoldsTheNpcThenItRunsNormally) {
    CharacterAI* ai = Near(-1);
    ai->loopWait = 100;
    Steps(100);
    EXPECT_EQ(ai->loopWait, 0);
    EXPECT_EQ(ai->frameCnt, 0);
    Steps(1);
    EXPECT_EQ(ai->frameCnt, 1);
}

TEST_F(StepTest, ARagdolledBodyDoesNothingAndItsWaitCountsBelowZeroHarmlessly) {
    CharacterAI* ai = Near(-1);
    auto* ragdoll = ai->gameObject().AddComponent<game::RagdollGenerater>();
    ai->m_RagdollGenerater = ragdoll;
    ragdoll->isRagDoll = true;
    Steps(5);
    // The wait goes down by one in each ragdolled step even from 0. The wait gate must therefore
    // test for a value above zero; a test for nonzero would hold this NPC after the ragdoll ends,
    // and the three steps below would not count.
    EXPECT_EQ(ai->loopWait, -5);
    EXPECT_EQ(ai->frameCnt, 0);
    ragdoll->isRagDoll = false;
    Steps(3);
    EXPECT_EQ(ai->frameCnt, 3);
}

// The halt covers the velocity too: a body moving at 2 has to stand still after the first held
// step, not coast until the wait is over.
TEST_F(StepTest, StopTalkWaitHaltsTheBodyUntilItRunsOut) {
    CharacterAI* ai = Near(-1);
    ai->StopTalkWait = 0.1f;
    ai->m_Rigidbody->setVelocity({2, 0, 0});
    Steps(1);
    EXPECT_EQ(ai->frameCnt, 0);
    EXPECT_NEAR(ai->m_Rigidbody->velocity().x, 0, 1e-4f);
    // Starts at 1 for the step already taken. A wait of 0.1 s at 0.02 s per step is 5 steps, but
    // subtracting floats can leave a tiny rest that costs a sixth, hence the range 5 to 6. The
    // limit of 20 keeps the loop finite if the wait never drops.
    int held = 1;
    while (ai->StopTalkWait > 0 && held < 20) {
        Steps(1);
        ++held;
    }
    EXPECT_GE(held, 5);
    EXPECT_LE(held, 6);
    EXPECT_EQ(ai->frameCnt, 0);
    Steps(1);
    EXPECT_EQ(ai->frameCnt, 1);
}

TEST_F(StepTest, AFallenBodyIsPutBackHigherAtTheFarEndOfTown) {
    struct Case {
        float z;
        float y;
    };
    for (const Case c : {Case{400, 7.8f}, Case{300, 1}}) {
        const Vec3 at{600, -20, c.z};
        // The player is moved to the same low point, so the distance box does not hide the body
        // and the step reaches the recovery.
        SetPlayer(at, Place::None);
        CharacterAI* ai = Near(-1);
        ai->transform().setPosition(at);
        Steps(1);
        const Vec3 p = ai->transform().position();
        EXPECT_NEAR(p.y, c.y, 0.05f) << "z " << c.z;
        EXPECT_NEAR(p.x, 600, 0.01f);
        EXPECT_NEAR(p.z, c.z, 0.01f);
    }
}

// The body is hidden first, so there is a frozen state to keep. With health at 0 the call to show
// it must leave the physics as they are, or a corpse would get its collider and free movement
// back.
TEST_F(StepTest, ADeadBodyIsNotShownAgain) {
    CharacterAI* ai = Near(-1);
    ai->CharaView(false);
    ai->m_Health->m_CurrentHealth = 0;
    ai->CharaView(true);
    EXPECT_TRUE(ai->m_Rigidbody->isKinematic);
    EXPECT_EQ(ai->m_Rigidbody->constraints, engine::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(ai->m_CapsuleCollider->enabled());
}

TEST_F(StepTest, IdleHaltsAndHandsOverToTheTimetable) {
    CharacterAI* ai = Near(-1, Move::Idle);
    Steps(1);
    EXPECT_EQ(ai->isMoveMode, Move::None);
}

TEST_F(StepTest, ResetAbilityActionIsConsumedAtOnce) {
    CharacterAI* ai = Near(-1);
    ai->isActionMode = Action::ResetAbility;
    Steps(1);
    EXPECT_EQ(ai->isActionMode, Action::None);
}

// ---- The queued dispatch ----

TEST_F(StepTest, QueuedChaseWaitsForAnAttackAttemptUnderWay) {
    // Leaving Attack for the queued Chase needs both conditions: an attack time of 7 with the
    // target 3 away lets it go, while a time of 2, or a target only 0.9 away, keeps the attack
    // running.
    struct Case {
        float attackTime;
        float targetDistance;
        Move after;
    };
    const Case cases[] = {{2, 3, Move::Attack}, {7, 3, Move::Chase}, {7, 0.9f, Move::Attack}};
    for (const Case& c : cases) {
        CharacterAI* ai = Near(-1, Move::Attack);
        ai->Agent_Target = Point("Target", kOpenGround + Vec3{c.targetDistance, 0, 0});
        ai->waitcnt = 0.1f;
        ai->AttackTime = c.attackTime;
        ai->nextMoveMode = Move::Chase;
        Steps(1);
        EXPECT_EQ(ai->isMoveMode, c.after) << "attack time " << c.attackTime << " distance " << c.targetDistance;
        // A refused move stays in the queue and is tried again in later steps; only a move that
        // was taken empties it.
        EXPECT_EQ(ai->nextMoveMode, c.after == Move::Chase ? Move::None : Move::Chase);
    }
}

TEST_F(StepTest, QueuedActionStartsOnlyOnceTheGoalIsReached) {
    CharacterAI* ai = Near(-1);
    ai->nextMoveMode = Move::Action;
    ai->nextActionMode = Action::Eat;
    engine::Transform* next = Point("Next", kOpenGround);
    ai->nextTarget = next;
    Steps(1);
    EXPECT_EQ(ai->isMoveMode, Move::None);
    EXPECT_EQ(ai->nextMoveMode, Move::Action);
    EXPECT_EQ(ai->nextTarget.get(), next) << "the target waits while a move stays queued";
    // Set by hand in place of a real walk. The next step takes over mode, action and target
    // together and clears all three queue fields, so the action cannot start a second time.
    ai->MoveComplite = true;
    Steps(1);
    EXPECT_EQ(ai->isMoveMode, Move::Action);
    EXPECT_EQ(ai->isActionMode, Action::Eat);
    EXPECT_EQ(ai->nextMoveMode, Move::None);
    EXPECT_EQ(ai->nextActionMode, Action::None);
    EXPECT_EQ(ai->Agent_Target.get(), next);
    EXPECT_FALSE(ai->nextTarget);
}

// PathMotion has its own condition: it waits for NavReturned and starts without MoveComplite being
// set.
TEST_F(StepTest, QueuedPathMotionStartsOnceReturned) {
    CharacterAI* ai = Near(-1);
    ai->nextMoveMode = Move::PathMotion;
    Steps(1);
    EXPECT_EQ(ai->isMoveMode, Move::None);
    ai->NavReturned = true;
    Steps(1);
    EXPECT_EQ(ai->isMoveMode, Move::PathMotion);
    EXPECT_EQ(ai->nextMoveMode, Move::None);
}

TEST_F(StepTest, OtherQueuedStatesWaitForStepCompletion) {
    CharacterAI* ai = Near(-1);
    ai->nextMoveMode = Move::Goto;
    Steps(3);
    EXPECT_EQ(ai->isMoveMode, Move::None);
    EXPECT_EQ(ai->nextMoveMode, Move::Goto);
}

// ---- Seat and home walks ----

TEST_F(StepTest, OwnSeatBecomesAOnePointWalkWithTheSitActionQueued) {
    // One step turns the seat mode into an ordinary Goto with a patrol list of one point. The Sit
    // action is only queued, so it starts after the walk has reached the seat.
    CharacterAI* ai = Near(-1, Move::SitMySeat);
    engine::Transform* seatAt = Point("Seat", kOpenGround + Vec3{3, 0, 0});
    auto* seat = seatAt->gameObject().AddComponent<game::SitObject>();
    ai->m_MySeat = seat;
    Steps(1);
    EXPECT_EQ(ai->isMoveMode, Move::Goto);
    EXPECT_TRUE(ai->Patrol);
    EXPECT_EQ(ai->PatrolPointAt(0), seatAt);
    EXPECT_EQ(ai->Agent_Target.get(), seatAt);
    EXPECT_EQ(ai->SitEventObj.get(), seat);
    EXPECT_EQ(ai->nextActionMode, Action::Sit);
    EXPECT_FALSE(ai->SitDisableColFlag) << "the Goto entry clears it again";
    EXPECT_TRUE(ai->m_Rigidbody->isKinematic) << "walks through the furniture";
    EXPECT_TRUE(ai->m_CapsuleCollider->isTrigger);
}

TEST_F(StepTest, SeatWalkIsTheSeatAloneAndLeavesTheListItReplacedAsItWas) {
    CharacterAI* ai = Near(-1, Move::SitMySeat);
    engine::Transform* street = Point("Street", kOpenGround + Vec3{-3, 0, 0});
    engine::Transform* gate = Point("Gate", kOpenGround + Vec3{-6, 0, 0});
    auto walk = game::SharedData<CharacterAI::TransformList>::Make({street, gate});
    // PatrolPoint and walk share one list. The seat walk must therefore install a new list;
    // clearing or overwriting this one would also change it for every other holder, and the next
    // walk to school would lead to the seat.
    ai->PatrolPoint = walk;  // the list of the walk to school, as a timetable entry holds it
    engine::Transform* seatAt = Point("Seat", kOpenGround + Vec3{3, 0, 0});
    ai->m_MySeat = seatAt->gameObject().AddComponent<game::SitObject>();
    Steps(1);
    ASSERT_EQ(ai->PatrolPointCount(), 1);
    EXPECT_EQ(ai->PatrolPointAt(0), seatAt);
    ASSERT_EQ(walk->size(), 2u);
    EXPECT_EQ((*walk)[0].get(), street);
    EXPECT_EQ((*walk)[1].get(), gate);
}

// Without a seat the handler ends the step early, before the queued dispatch, which is why
// nextTarget stays where it is. The mode does not change either, so the handler runs in all 10
// steps and has to hold back its warning after the first.
TEST_F(StepTest, WithoutASeatTheRestOfEachStepIsSkippedWithOneWarning) {
    CharacterAI* ai = Near(-1, Move::SitMySeat);
    engine::Transform* next = Point("Next", kOpenGround);
    ai->nextTarget = next;
    Steps(10);
    EXPECT_EQ(ai->isMoveMode, Move::SitMySeat);
    EXPECT_EQ(ai->nextTarget.get(), next) << "the dispatch never ran";
    EXPECT_EQ(ai->frameCnt, 10) << "the steps before the seat walk still run";
    EXPECT_EQ(LogCount("no own seat to walk to"), 1);
    // Once the mode is left, the dispatch runs again. No move is queued here, so the waiting
    // target is handed over at once.
    ai->ChangeMoveMode(Move::None);
    Steps(1);
    EXPECT_EQ(ai->Agent_Target.get(), next);
}

TEST_F(StepTest, GoingHomeWalksTheNavMeshToTheHomePointWithAGoodbye) {
    CharacterAI* ai = Near(-1, Move::GotoHome);
    auto* chat = ai->gameObject().AddComponent<game::ChatEvent>();
    ai->m_chatEvent = chat;
    engine::Transform* home = Point("Home", kOpenGround + Vec3{10, 0, 0});
    ai->m_CharacterStatus->HomePoint = home;
    // Set to the other mode beforehand, so that NavMesh below is proof of a change and not a
    // default.
    ai->isPatrolMode = CharacterAI::PatrolMode::Point;
    Steps(1);
    EXPECT_EQ(ai->isMoveMode, Move::Goto);
    EXPECT_EQ(ai->isPatrolMode, CharacterAI::PatrolMode::NavMesh);
    EXPECT_TRUE(ai->Patrol);
    EXPECT_EQ(ai->PatrolPointAt(0), home);
    EXPECT_EQ(ai->Agent_Target.get(), home);
    const std::string line = chat->str_Aisatu;
    // Which of the four goodbyes is picked is not fixed, so any of them passes.
    EXPECT_TRUE(line == "じゃあね。" || line == "バイバイ。" || line == "さよなら。" || line == "お疲れー。") << line;
}

// The fifth step brings the counter to 5, the NPC's own slot, and that think has to clear both the
// world manager's flag for this ID and SkipStart. A flag left set would turn the following think
// into another catch-up.
TEST_F(StepTest, TheClockJumpFlagMakesTheNextThinkACatchUpAndIsCleared) {
    CharacterAI* ai = Npc(5, kOpenGround, Move::None, true);
    ai->LoopControl = false;
    ai->SkipStart = true;
    sm->AItimeUpdate[5] = true;
    Steps(5);
    EXPECT_FALSE(sm->AItimeUpdate[5]);
    EXPECT_FALSE(ai->SkipStart);
}

}  // namespace
}  // namespace aitest
