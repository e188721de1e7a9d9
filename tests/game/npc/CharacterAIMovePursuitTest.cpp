// Pursuit and direct moves: bursts of direct moves after a clear sighting, path requests when the
// line is blocked or the target moves, arrival within the threshold, the steering move's speed
// floor, attacks on the move, and the stuck test that gives up the chase for an attack.
#include <gtest/gtest.h>

#include <vector>

#include "CharacterAIMoveFixture.h"
#include "game/character/rig/Ability.h"

namespace movetest {
namespace {

using MoveMode = CharacterAI::MoveMode;

class CharacterAIMovePursuit : public MoveFixture {
protected:
    // A pursuer of a marker; the state is set directly so that no entry work interferes.
    CharacterAI* Pursuer(const Vec3& at, engine::Transform* target, bool controller = false) {
        CharacterAI* ai = Npc(at, controller);
        ai->Agent_Target = target;
        ai->isMoveMode = MoveMode::Goto;
        ai->Patrol = false;
        return ai;
    }
};

TEST_F(CharacterAIMovePursuit, AClearSightingStartsABurstOfTenDirectMovesAndArrivesWithinTheThreshold) {
    engine::Transform* target = Point({0, 0, 4});
    CharacterAI* ai = Pursuer({0, 0, -8}, target);
    ai->Speed = 5;
    std::vector<int> counts;
    for (int i = 0; i < 11; ++i) {
        ai->AllMove();
        counts.push_back(ai->GotoCnt);
        engine_.Step(kStep);
    }
    // The sighting step already spends one of its ten moves, so it reads 9. At 0 the burst is used
    // up, and the eleventh step looks again and starts the next one.
    EXPECT_EQ(counts, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9}));
    EXPECT_FALSE(ai->m_Agent->enabled());
    // Each move covers 0.02 * 5 * 2 = 0.2 m, so ten of them bring z from -8 to -6. The eleventh
    // move is not counted on.
    EXPECT_GT(ai->transform().position().z, -8 + 10 * kStep * 5 * 2 - 0.01f);

    // The condition never holds, so the NPC is stepped for the full 3 s, long after its arrival,
    // and any creeping on toward the target would show.
    PursueUntil(
        *ai, [] { return false; }, 3);
    const float left = SqrDistance(ai->transform().position(), target->position());
    EXPECT_LE(left, CharacterAI::kArriveDistance);
    // Arrival is at a squared distance of 1.5, about 1.225 m. A 0.2 m step from just outside that
    // ends no nearer than about 1.025 m, or 1.05 squared.
    EXPECT_GT(left, 1.0f);  // it stops on arrival instead of walking onto the target
}

TEST_F(CharacterAIMovePursuit, AKinematicDirectMoveIsBoundBySpeedTimeAndTheCoarseMultiplier) {
    struct Case {
        int bai;
        float expected;
    };
    for (const Case c : {Case{150, 3.0f}, Case{1, 0.02f}}) {  // speed 0.5, two units a second
        // The target is 24 m off, so even the 3 m step is not shortened by reaching it.
        CharacterAI* ai = Pursuer({0, 0, -12}, Point({0, 0, 12}));
        ai->LoopControlBai = c.bai;
        engine_.Step(kStep);  // deltaTime now reads the step
        const Vec3 before = ai->transform().position();
        // Goto is called directly, without the sighting in AllMove, to measure a single move: 0.5
        // * 2 * 0.02 = 0.02, and 150 times that is 3.
        ai->Goto();
        EXPECT_NEAR(glm::length(ai->transform().position() - before), c.expected, 1e-3f) << c.bai;
    }
}

TEST_F(CharacterAIMovePursuit, ABlockedLineHandsThePursuitToTheAgentThatWalksAroundTheWall) {
    engine::Transform* target = Point({10, 0, 0});
    CharacterAI* ai = Pursuer({0, 0, 0}, target);
    ai->AllMove();
    // The wall at x 5 cuts the line to the target, so no burst may start and the agent is asked
    // for a path in the same step.
    EXPECT_EQ(ai->GotoCnt, 0);
    EXPECT_TRUE(ai->m_Agent->enabled());
    // The target position of the last request is remembered, so a later step can tell that the
    // target has moved. The destination itself is set 0.1 above it.
    EXPECT_EQ(ai->Agent_TargetPosOld, target->position());
    EXPECT_LT(glm::length(ai->m_Agent->destination() - (target->position() + Vec3(0, 0.1f, 0))), 1e-4f);
    // Around either end of the wall the way is nearly 16 m instead of 10, which the 12 s have to
    // cover.
    const bool reached = PursueUntil(
        *ai, [&] { return FlatDistance(ai->transform().position(), target->position()) < 1; }, 12);
    EXPECT_TRUE(reached);
}

TEST_F(CharacterAIMovePursuit, AMovingTargetGetsANewPathRequest) {
    engine::Transform* target = Point({10, 0, -2});
    CharacterAI* ai = Pursuer({0, 0, 0}, target);
    // The half second gives the agent time to get a path, so what follows tests the replacement of
    // a path already being walked.
    PursueUntil(
        *ai, [] { return false; }, 0.5f);
    ASSERT_TRUE(ai->m_Agent->hasPath());
    // The new place is still behind the wall, so the line stays blocked and only a new request can
    // lead there.
    target->setPosition({10, 0, 3});
    ai->AllMove();
    EXPECT_EQ(ai->Agent_TargetPosOld, Vec3(10, 0, 3));
    EXPECT_NEAR(ai->m_Agent->destination().z, 3, 1e-4f);
    const bool reached = PursueUntil(
        *ai, [&] { return FlatDistance(ai->transform().position(), target->position()) < 1; }, 12);
    EXPECT_TRUE(reached);
}

TEST_F(CharacterAIMovePursuit, AnNpcWithoutItsControllerDoesNotWalkStraightAtAPlayerAboveIt) {
    engine::Transform* target = Point({0, 0, 4});
    CharacterAI* ai = Pursuer({0, 0, -4}, target);
    // The target marker stays on the floor in plain view, so the player's height of 1.5 is the
    // only thing that can hold back the direct move.
    SetPlayer({0, 1.5f, 4});
    ai->AllMove();
    EXPECT_EQ(ai->GotoCnt, 0);
    EXPECT_TRUE(ai->m_Agent->enabled());  // the agent was asked for a path instead
}

TEST_F(CharacterAIMovePursuit, TheSteeringMoveLiftsASpeedOfZeroToOneAndStopsOnArrival) {
    engine::Transform* target = Point({0, 0, 3});
    CharacterAI* ai = Pursuer({0, 0, -3}, target, true);
    ASSERT_NE(ai->m_RigidbodyCC.get(), nullptr);
    ai->Speed = 0;
    ai->AllMove();
    // The raised value is written back to Speed itself; with 0 the controller would be steered
    // without ever getting anywhere.
    EXPECT_FLOAT_EQ(ai->Speed, 1);
    const bool arrived = PursueUntil(
        *ai,
        [&] { return SqrDistance(ai->transform().position(), target->position()) <= CharacterAI::kArriveDistance; }, 8);
    ASSERT_TRUE(arrived);
    // PursueUntil stops right after an engine tick, before the NPC has noticed that it is within
    // the threshold, so one more move is needed for it to react.
    ai->AllMove();  // the arrival step halts the body
    EXPECT_FALSE(ai->m_Agent->updatePosition);
    EXPECT_FALSE(ai->m_Agent->enabled());
}

TEST_F(CharacterAIMovePursuit, AChaserAttacksOnTheMoveAfterTwoSecondsOnlyWithAWeapon) {
    for (const bool armed : {false, true}) {
        engine::Transform* target = Point({12, 0, 0});
        CharacterAI* ai = Pursuer({0, 0, 0}, target);
        ai->isMoveMode = MoveMode::Chase;
        ai->HasWeaponChecked = true;
        ai->HasWeapon = armed;
        // The one chased, out of reach at the target: each attempt on the move keeps the chase on.
        engine::GameObject* chased = engine_.CreateGameObject("Chased");
        chased->transform().SetParent(target, false);
        ai->AttackerAdd(chased);
        float firstAttack = -1;
        float t = 0;
        float lastCount = 0;
        PursueUntil(
            *ai,
            [&] {
                t += kStep;
                // The counter grows with time and falls back when an attack is tried, so the first
                // drop marks the attack. A firstAttack of -1 means there was none.
                if (ai->AttackOnMovingCnt < lastCount && firstAttack < 0) firstAttack = t;
                lastCount = ai->AttackOnMovingCnt;
                return false;
            },
            2.5f);
        if (armed) {
            EXPECT_NEAR(firstAttack, 2.0f, 0.05f);
            EXPECT_EQ(ai->isMoveMode, MoveMode::Chase);
            // Started again at about 2 s, the counter has reached only about 0.5 by the end of the
            // 2.5 s.
            EXPECT_LT(ai->AttackOnMovingCnt, 0.6f);
        } else {
            EXPECT_LT(firstAttack, 0);
            // Without a weapon the counter is never reset and has run up to about 2.5.
            EXPECT_GT(ai->AttackOnMovingCnt, 2.4f);
        }
    }
}

TEST_F(CharacterAIMovePursuit, AStuckDefenderWithAnAttackerAndAWeaponGivesUpThePursuitToAttack) {
    struct Case {
        bool armed;
        MoveMode expected;
    };
    for (const Case c : {Case{true, MoveMode::Attack}, Case{false, MoveMode::Defend}}) {
        engine::Transform* target = Point({10, 0, 0});
        CharacterAI* ai = Pursuer({0, 0, 0}, target);
        // The wall leaves this pursuit to the agent, so a zero agent speed is enough to keep the
        // NPC from moving.
        ai->m_Agent->speed = 0;  // held in place
        ai->isMoveMode = MoveMode::Defend;
        ai->HasWeapon = c.armed;
        engine::GameObject* attacker = engine_.CreateGameObject("Attacker");
        attacker->transform().setPosition({-3, 0, 0});
        ai->AttackerAdd(attacker);
        // With the start recorded as the last position, the first stuck test already finds no
        // progress.
        ai->PositionSame = ai->transform().position();
        PursueUntil(
            *ai, [] { return false; }, 1.9f);
        EXPECT_EQ(ai->isMoveMode, MoveMode::Defend);  // not before 2 s
        // The stuck timer lives in the NPC and runs on from the first call, so this covers the
        // time from 1.9 s to 2.2 s. The unarmed defender has to come through it without changing
        // its mode.
        PursueUntil(
            *ai, [&] { return ai->isMoveMode != MoveMode::Defend; }, 0.3f);
        EXPECT_EQ(ai->isMoveMode, c.expected) << "armed " << c.armed;
        if (c.armed) {
            // Giving up the pursuit also swaps the target: from the marker behind the wall to the
            // attacker.
            EXPECT_EQ(ai->Agent_Target.get(), &attacker->transform());
        }
    }
}

TEST_F(CharacterAIMovePursuit, AMovingPursuerOnlyRecordsWhereItWasAtTheStuckTest) {
    engine::Transform* target = Point({0, 0, 8});
    CharacterAI* ai = Pursuer({0, 0, -8}, target);
    ai->Speed = 5;
    ai->isMoveMode = MoveMode::Defend;
    // Weapon and attacker are both there, so only the distance covered keeps this NPC from
    // switching to the attack as the stuck one does.
    ai->HasWeapon = true;
    ai->AttackerAdd(engine_.CreateGameObject("Attacker"));
    // Just over 2 s, so that the stuck test has run once and stored a new PositionSame.
    PursueUntil(
        *ai, [] { return false; }, 2.1f);
    EXPECT_EQ(ai->isMoveMode, MoveMode::Defend);
    EXPECT_GT(ai->PositionSame.z, -8 + 1);
}

TEST_F(CharacterAIMovePursuit, SendingAnNpcToNoTargetLeavesItAlone) {
    CharacterAI* ai = Npc({0, 0, 0});
    engine::Transform* before = Point({1, 0, 1});
    ai->Agent_Target = before;
    ai->NavMeshStart(nullptr);
    // A null target must not clear the old one; the call is only reported in the log.
    EXPECT_EQ(ai->Agent_Target.get(), before);
    EXPECT_GE(engine::Log::CountAtLeast(engine::LogLevel::Warning), 1u);
}

TEST_F(CharacterAIMovePursuit, ASeatedEscortKeepsItsSeatWhileItsChargeIsNearOrItMeansToStay) {
    struct Case {
        bool stayBySeat;
        Vec3 charge;
        bool keepsSeat;
    };
    // The distances are squared: 3 * 3 + 3 * 3 = 18 and 6 * 6 + 6 * 6 = 72, against a limit of 50.
    // The first charge is at 800 and the escort still sits, so the wish to stay outranks the
    // distance.
    const Case cases[] = {
        {true, {20, 0, 20}, true},  // its goal is to sit by the charge
        {false, {3, 0, 3}, true},   // the charge is near (18 < 50)
        {false, {6, 0, 6}, false},  // the charge is far (72): up and after it
    };
    for (const Case& c : cases) {
        engine::Transform* target = Point({0, 0, 6});
        CharacterAI* ai = Pursuer({0, 0, 0}, target);
        ai->isMoveMode = MoveMode::Defend;
        ai->DefendHuman = true;
        ai->isDefendCharaSit = c.stayBySeat;
        engine::GameObject* charge = engine_.CreateGameObject("Charge");
        charge->transform().setPosition(c.charge);
        ai->DefendCharacter = charge;
        auto* sit = ai->gameObject().AddComponent<game::PlayerRig::Ability>();
        // An active sit ability is what makes the escort count as seated; getting up shows as this
        // flag going off.
        sit->m_Active = true;
        ai->m_Sit = sit;
        ai->AllMove();
        EXPECT_EQ(sit->m_Active, c.keepsSeat);
        // Getting up and the first direct move fall in the same AllMove, so the counter already
        // reads 9. A seated escort must not start a burst at all.
        EXPECT_EQ(ai->GotoCnt, c.keepsSeat ? 0 : 9) << "charge at " << c.charge.x;
    }
}

TEST_F(CharacterAIMovePursuit, TheSwitchGivesAShownBodyToItsControllerAndAHiddenOneOnAPathToItsAgent) {
    for (const bool hidden : {false, true}) {
        CharacterAI* ai = Npc({0, 0, 0}, true, true);
        ai->m_Agent->SetDestination({-6, 0, 6});
        engine_.Step(kStep);
        // The hidden body is handed to the agent only when there is a path to follow, so the case
        // means nothing without one.
        ASSERT_TRUE(ai->m_Agent->hasPath());
        ai->m_RigidbodyCC->setEnabled(true);  // still on when the body is hidden: it goes off
        // Starts as true, so that the shown body has to be released by the switch while the frozen
        // one visibly keeps its value.
        ai->m_Rigidbody->isKinematic = true;
        if (hidden) ai->m_Rigidbody->constraints = engine::RigidbodyConstraints::FreezeAll;
        ai->NavMeshSwitch();
        // The agent stays on in both cases: for a shown body it only plans the path, for a hidden
        // one it also moves the transform.
        EXPECT_TRUE(ai->m_Agent->enabled());
        EXPECT_EQ(ai->m_RigidbodyCC->enabled(), !hidden);
        EXPECT_EQ(ai->m_naveMeshAgentBridge->enabled(), !hidden);
        EXPECT_EQ(ai->m_Agent->updatePosition, hidden);
        EXPECT_EQ(ai->m_Rigidbody->isKinematic, hidden);  // a frozen body is left as it is
    }
}

}  // namespace
}  // namespace movetest
