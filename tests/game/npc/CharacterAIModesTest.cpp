// The behaviour component's data, mode changes, step completion, the queued dispatch, reset and copy.
#include <gtest/gtest.h>

#include "CharacterAITestFixture.h"
#include "engine/anim/SplineMove.h"
#include "engine/core/TypeInfo.h"
#include "game/conversation/ChatEvent.h"
#include "game/npc/TimetableEntry.h"

namespace aitest {
namespace {

// Looks the value up among the type's reflected items and returns "" when none matches, so
// EXPECT_STREQ reports a plain text mismatch. The type must carry enum items, as the list is
// dereferenced unchecked. The returned text belongs to the TypeInfo, so it must not outlive it.
const char* EnumName(const engine::TypeInfo& type, int64_t value) {
    for (const engine::EnumItem& item : *type.enumItems)
        if (item.value == value) return item.name.c_str();
    return "";
}

using ModesTest = AIFixture;

// The expected speeds follow 0.5 + id / 100: id 20 gives 0.5 + 0.2 = 0.7 and id 149 gives 0.5 +
// 1.49 = 1.99. An id of -1 gives 0.5 and not 0.49, so a negative id counts as 0 here.
TEST_F(ModesTest, ANewNpcsSpeedGrowsWithItsIdFromTheSlowestForNoId) {
    struct Case {
        int id;
        float speed;
    };
    for (const Case c : {Case{20, 0.7f}, Case{0, 0.5f}, Case{-1, 0.5f}, Case{149, 1.99f}})
        EXPECT_NEAR(Npc(c.id)->Speed, c.speed, 1e-5f) << "id " << c.id;
}

// Pins both the number and the exact spelling of a sample from each enum. The texts are compared
// letter by letter, so renaming an enumerator such as Seach, or renumbering one, fails here.
TEST_F(ModesTest, ModeNamesAreReflectedForTimetablesAndTitles) {
    const engine::TypeInfo& moves = engine::TypeOf<Move>();
    const engine::TypeInfo& actions = engine::TypeOf<Action>();
    EXPECT_STREQ(EnumName(moves, 22), "SitClubSeat");
    EXPECT_STREQ(EnumName(moves, 4), "Seach");
    EXPECT_STREQ(EnumName(actions, 8), "None");
    EXPECT_STREQ(EnumName(actions, 97), "Ducking");
    EXPECT_STREQ(EnumName(actions, 107), "TakoyakiMake");
    EXPECT_STREQ(EnumName(engine::TypeOf<CharacterAI::Room>(), 18), "Classroom");
    EXPECT_STREQ(EnumName(engine::TypeOf<Purpose>(), 9), "Police");
    EXPECT_STREQ(EnumName(engine::TypeOf<CharacterAI::PatrolMode>(), 4), "NavMeshRandom");
}

// The middle value shows that the ramp is straight at its halfway point: (1 + 0.25) / 2 = 0.625.
// Swapping the two ends, or easing the curve so that the middle shifts, would fail one of the
// three checks.
TEST_F(ModesTest, ArriveCurveRampsFromOneToAQuarter) {
    CharacterAI* ai = Npc(-1);
    EXPECT_FLOAT_EQ(ai->m_ArriveRampDownCurve.Evaluate(0), 1);
    EXPECT_NEAR(ai->m_ArriveRampDownCurve.Evaluate(0.5f), 0.625f, 1e-5f);
    EXPECT_FLOAT_EQ(ai->m_ArriveRampDownCurve.Evaluate(1), 0.25f);
}

TEST_F(ModesTest, RoomFromTitleCountsWordsAfterTheFirstCharacterOnlyAndLaterWordsWin) {
    struct Case {
        const char* title;
        CharacterAI::Room expected;
    };
    using R = CharacterAI::Room;
    const Case cases[] = {
        {"Kateika_Lesson", R::Tosyo},        // at position 0: unchanged (starts as Tosyo)
        {"Goto_Kateika", R::Kateika},        //
        {"Goto_Kateika_Rika", R::Rika},      // Rika is tested after Kateika
        {"Sit_PC_Classroom", R::Classroom},  //
        {"Sit_Kyoshitsu", R::Classroom},     //
        {"Goto_Bijutsu", R::Bijutsu},        //
        {"Lunch", R::Tosyo},                 // no word: unchanged
    };
    CharacterAI* ai = Npc(-1);
    for (const Case& c : cases) {
        // The room is put back before each title because a title without a room word leaves it as
        // it was. Without this, "Lunch" would still read Bijutsu from the title before it.
        ai->isRoom = R::Tosyo;
        ai->GetRoomFromAITitle(c.title);
        EXPECT_EQ(ai->isRoom, c.expected) << c.title;
    }
}

TEST_F(ModesTest, ComeNearTalkResetWritesOnlyASavedSwitch) {
    CharacterAI* ai = Npc(-1);
    auto* chat = ai->gameObject().AddComponent<game::ChatEvent>();
    ai->m_chatEvent = chat;
    chat->ComeNearTalk = true;
    // -1 means that no switch was saved, so the reset must leave the current value alone. The
    // saved values 0 and 1 below are written back as false and true.
    ai->ComeNearTalk_Original = -1;
    ai->ComeNearTalkReset();
    EXPECT_TRUE(chat->ComeNearTalk);
    ai->ComeNearTalk_Original = 0;
    ai->ComeNearTalkReset();
    EXPECT_FALSE(chat->ComeNearTalk);
    ai->ComeNearTalk_Original = 1;
    ai->ComeNearTalkReset();
    EXPECT_TRUE(chat->ComeNearTalk);
}

TEST_F(ModesTest, GotoKeepsAPatrolWhileChaseIdleAndRunawayEndIt) {
    CharacterAI* ai = Npc(-1);
    struct Case {
        Move mode;
        bool patrolAfter;
    };
    for (const Case c : {Case{Move::Goto, true}, Case{Move::Chase, false}, Case{Move::Idle, false},
                         Case{Move::Runaway, false}, Case{Move::PathMotion, true}}) {
        // Set again in each round, because the mode change before it may have cleared them. Chase
        // ends the patrol, for instance, and the later PathMotion case, which expects the patrol
        // kept, would then fail through the leftover false.
        ai->Patrol = true;
        ai->SitFlag = true;
        ai->SitDisableColFlag = true;
        ai->GotoCnt = 5;
        ai->ChangeMoveMode(c.mode);
        EXPECT_EQ(ai->isMoveMode, c.mode);
        EXPECT_EQ(ai->Patrol, c.patrolAfter) << static_cast<int>(c.mode);
        // The seat flags and the goto counter are cleared in all five modes, whether or not the
        // patrol goes on.
        EXPECT_FALSE(ai->SitFlag);
        EXPECT_FALSE(ai->SitDisableColFlag);
        EXPECT_EQ(ai->GotoCnt, 0);
    }
}

TEST_F(ModesTest, AnUnknownStateFromOutsideIsRefusedWithAnError) {
    CharacterAI* ai = Npc(-1);
    ai->isMoveMode = Move::Goto;
    ai->Patrol = true;
    // The cast makes a value that no movement state handles. The mode and the patrol must both
    // survive, so the refusal has to come before any of the entry work that would change them.
    ai->ChangeMoveMode(static_cast<Move>(99));
    EXPECT_EQ(ai->isMoveMode, Move::Goto);
    EXPECT_TRUE(ai->Patrol);
    // Exactly one message, and it must contain the refused number.
    EXPECT_EQ(LogCount("no movement state 99"), 1);
}

TEST_F(ModesTest, ChaseAndIdleDropTheAction) {
    CharacterAI* ai = Npc(-1);
    for (const Move m : {Move::Chase, Move::Idle}) {
        ai->isActionMode = Action::Sit;
        ai->ChangeMoveMode(m);
        EXPECT_EQ(ai->isActionMode, Action::None);
    }
    // The loop above left the action at None, so it is set again to show that entering Sleep keeps
    // it.
    ai->isActionMode = Action::Sit;
    ai->ChangeMoveMode(Move::Sleep);
    EXPECT_EQ(ai->isActionMode, Action::Sit) << "states without entry work only clear SitFlag";
}

TEST_F(ModesTest, DefendWithNothingToFollowOnlySetsTheStateButClearsTheEscortGoals) {
    CharacterAI* ai = Npc(-1);
    ai->Patrol = true;
    ai->SitFlag = true;
    ai->isDefendCharaSit = true;
    ai->isDefendCharaDrive = true;
    ai->isActionMode = Action::Sit;
    // Agent_Target was not set, so there is nobody to escort. Patrol, SitFlag and the action stay,
    // unlike on entering Idle, which drops all three; the two escort goals are cleared even so.
    ai->ChangeMoveMode(Move::Defend);
    EXPECT_EQ(ai->isMoveMode, Move::Defend);
    EXPECT_TRUE(ai->Patrol);
    EXPECT_TRUE(ai->SitFlag);
    EXPECT_EQ(ai->isActionMode, Action::Sit);
    EXPECT_FALSE(ai->isDefendCharaSit);
    EXPECT_FALSE(ai->isDefendCharaDrive);
}

TEST_F(ModesTest, DefendWithATargetEscortsItsObjectAndRegistersWithItsRecord) {
    CharacterAI* ai = Npc(-1);
    CharacterAI* escorted = Npc(5, kOpenGround + Vec3{2, 0, 0});
    // The target is held as a transform, while DefendCharacter holds a game object. The entry has
    // to go from the one to the other, which the first check below compares.
    ai->Agent_Target = &escorted->transform();
    ai->ChangeMoveMode(Move::Defend);
    EXPECT_EQ(ai->DefendCharacter.get(), &escorted->gameObject());
    EXPECT_EQ(ai->isActionMode, Action::None);
    EXPECT_FALSE(ai->Patrol);
}

TEST_F(ModesTest, RunawayEndsAnEscortAndRestoresOnlyARealSavedRole) {
    CharacterAI* ai = Npc(-1);
    CharacterAI* escorted = Npc(5);
    for (const Purpose saved : {Purpose::None, Purpose::Student}) {
        ai->DefendHuman = true;
        ai->DefendCharacter = &escorted->gameObject();
        // The escort, the role and the queue are filled again in each round, since the Runaway
        // entry of the round before emptied or replaced them.
        ai->isPurposeMode = Purpose::Defender;
        ai->PurposeModeOriginal = saved;
        ai->nextMoveMode = Move::Goto;
        ai->nextActionMode = Action::Sit;
        ai->NavReturned = true;
        ai->ChangeMoveMode(Move::Runaway);
        EXPECT_FALSE(ai->DefendHuman);
        EXPECT_FALSE(ai->DefendCharacter);
        // None as the saved role means that nothing was saved, so the body stays Defender rather
        // than losing its role. With Student saved, it becomes Student again.
        EXPECT_EQ(ai->isPurposeMode, saved == Purpose::None ? Purpose::Defender : saved);
        EXPECT_EQ(ai->nextMoveMode, Move::None);
        EXPECT_EQ(ai->nextActionMode, Action::None);
        EXPECT_FALSE(ai->NavReturned);
    }
}

TEST_F(ModesTest, AttackTargetsTheNewestAttackerOrKeepsTheOldTarget) {
    CharacterAI* ai = Npc(-1);
    engine::Transform* old = Point("Old", kOpenGround);
    engine::Transform* attacker = Point("Attacker", kOpenGround);
    ai->Agent_Target = old;
    ai->ChangeMoveMode(Move::Attack);
    EXPECT_EQ(ai->Agent_Target.get(), old) << "an empty attacker list keeps the old target";
    ai->AttackerAdd(&attacker->gameObject());
    ai->ChangeMoveMode(Move::Attack);
    EXPECT_EQ(ai->Agent_Target.get(), attacker);
    // Entering Attack counts one mood check each time, also on the first entry, where the attacker
    // list was empty: two entries, two checks.
    EXPECT_EQ(ai->MoodChecks, 2);
}

TEST_F(ModesTest, AttackersAreKeptNewestFirstFourAtMost) {
    CharacterAI* ai = Npc(-1);
    engine::GameObject* a[5];
    // Five adds go into four places, each new one at the front. The list ends as A4, A3, A2, A1,
    // and A0 has dropped out at the back.
    for (int i = 0; i < 5; ++i) {
        a[i] = &Point("A" + std::to_string(i), kOpenGround)->gameObject();
        ai->AttackerAdd(a[i]);
    }
    EXPECT_EQ(ai->GetAttacker(), a[4]);
    // Index 3 is the last of the four places and holds the oldest attacker still kept.
    EXPECT_EQ(ai->m_Attacker[3].get(), a[1]);
    ai->AttackerReset();
    EXPECT_EQ(ai->GetAttacker(), nullptr);
}

TEST_F(ModesTest, ActionEntryTakesTheQueuedActionOrDoesNothing) {
    CharacterAI* ai = Npc(-1);
    ai->Patrol = true;
    ai->SitFlag = true;
    ai->isActionMode = Action::Eat;
    // No action is queued at this point, so the entry must leave both the running Eat and the
    // patrol untouched. Were None taken over as if it were a queued action, Eat would be lost.
    ai->ChangeMoveMode(Move::Action);
    EXPECT_EQ(ai->isActionMode, Action::Eat);
    EXPECT_TRUE(ai->Patrol);
    ai->nextActionMode = Action::Sit;
    ai->ChangeMoveMode(Move::Action);
    EXPECT_EQ(ai->isActionMode, Action::Sit);
    // The queued action is used up by the entry; left in place, it would be started a second time
    // when the step completes.
    EXPECT_EQ(ai->nextActionMode, Action::None);
    EXPECT_FALSE(ai->Patrol);
    EXPECT_TRUE(ai->SitFlag) << "the Action entry leaves SitFlag alone";
}

TEST_F(ModesTest, ReturnQueuesThePathAndHeadsForTheDefendPoint) {
    CharacterAI* ai = Npc(-1);
    CharacterAI* escorted = Npc(5);
    engine::Transform* point = Point("DefendPoint", kOpenGround + Vec3{3, 0, 0});
    ai->AttackerAdd(&escorted->gameObject());
    ai->DefendHuman = true;
    ai->DefendCharacter = &escorted->gameObject();
    // There is no DefendPoint yet, so the way back leads to the escorted character itself.
    ai->ChangeMoveMode(Move::Return);
    EXPECT_EQ(ai->Agent_Target.get(), &escorted->transform());
    ai->DefendPoint = point;
    ai->ChangeMoveMode(Move::Return);
    EXPECT_EQ(ai->Agent_Target.get(), point) << "the point wins";
    // Return only heads for the point; the path is queued behind it, so that completing the walk
    // back can go on to PathMotion.
    EXPECT_EQ(ai->nextMoveMode, Move::PathMotion);
    EXPECT_EQ(ai->GetAttacker(), nullptr);
}

TEST_F(ModesTest, PathMotionStartsTheSplineMoverAndClearsTheQueueAndTarget) {
    CharacterAI* ai = Npc(-1);
    // The mover is attached and assigned by hand before the mode change, because the PathMotion
    // entry starts it through m_spmove.
    ai->m_spmove = ai->gameObject().AddComponent<engine::SplineMove>();
    ai->nextMoveMode = Move::Goto;
    ai->NavReturned = true;
    ai->Agent_Target = Point("T", kOpenGround);
    ai->ChangeMoveMode(Move::PathMotion);
    EXPECT_TRUE(ai->m_spmove->moveToPath);
    EXPECT_EQ(ai->nextMoveMode, Move::None);
    EXPECT_FALSE(ai->NavReturned);
    // A target left over from the Goto before would compete with the spline for where the body
    // goes, so the entry drops it.
    EXPECT_FALSE(ai->Agent_Target);
}

// ---- Step completion ----

TEST_F(ModesTest, CompletingWithAQueuedMoveAndActionEntersTheMoveThenOverwritesItWithTheAction) {
    CharacterAI* ai = Npc(-1);
    ai->isMoveMode = Move::None;
    ai->SitFlag = true;
    // Both queues are filled. The move is entered first with its full entry work, which clears
    // SitFlag, and then the mode is overwritten with Action, so Goto does not remain as the
    // running mode.
    ai->nextMoveMode = Move::Goto;
    ai->nextActionMode = Action::Sit;
    EXPECT_FALSE(ai->CheckComplite());
    EXPECT_EQ(ai->isMoveMode, Move::Action);
    EXPECT_EQ(ai->isActionMode, Action::Sit);
    EXPECT_FALSE(ai->SitFlag) << "the Goto entry work ran";
    EXPECT_EQ(ai->nextMoveMode, Move::None);
    EXPECT_EQ(ai->nextActionMode, Action::None);
}

TEST_F(ModesTest, CompletingWithOnlyAQueuedActionSkipsTheActionEntryWork) {
    CharacterAI* ai = Npc(-1);
    ai->Patrol = true;
    ai->SitFlag = true;
    ai->ChatCnt = 3;
    ai->nextActionMode = Action::Eat;
    // The mode and action are assigned directly here. Going through ChangeMoveMode(Move::Action)
    // with Eat queued would have ended the patrol, so the Patrol check below tells the two ways
    // apart.
    EXPECT_FALSE(ai->CheckComplite());
    EXPECT_EQ(ai->isMoveMode, Move::Action);
    EXPECT_EQ(ai->isActionMode, Action::Eat);
    EXPECT_TRUE(ai->Patrol);
    EXPECT_TRUE(ai->SitFlag);
    EXPECT_EQ(ai->nextActionMode, Action::None);
    EXPECT_EQ(ai->ChatCnt, 0);
}

TEST_F(ModesTest, CompletingDuringFlightChangesNothing) {
    CharacterAI* ai = Npc(-1);
    ai->isMoveMode = Move::Runaway;
    ai->nextMoveMode = Move::Goto;
    ai->ChatCnt = 2;
    // Runaway returns before anything else is done: the queued Goto stays queued, and ChatCnt
    // keeps its 2, although completing with a queued action sets it to 0.
    EXPECT_FALSE(ai->CheckComplite());
    EXPECT_EQ(ai->isMoveMode, Move::Runaway);
    EXPECT_EQ(ai->nextMoveMode, Move::Goto);
    EXPECT_EQ(ai->ChatCnt, 2);
}

// A timetable with two entries whose windows hold no clock time, so Next never starts one by itself.
struct TwoEntries {
    // Keeps a reference to the body's own timetable, so the body must have one and must outlive
    // this helper. NowState starts at -1, which means no entry is running; a test that needs a
    // running entry sets its index afterwards.
    explicit TwoEntries(CharacterAI& ai) : table(*ai.m_CharacterAI_Time) {
        table.nextMove.resize(2);
        table.NowState = -1;
    }
    game::CharacterAI_Time& table;
};

TEST_F(ModesTest, CompletingWhilePatrollingLeavesTheTimetableAlone) {
    CharacterAI* ai = Npc(3, kOpenGround, Move::Goto, true);
    TwoEntries entries(*ai);
    entries.table.NowState = 0;
    ai->isMoveMode = Move::Goto;
    ai->Patrol = true;
    // A patrol that has not ended counts as unfinished work. The call returns false and entry 0
    // stays open, although nothing is queued.
    ai->PatrolEnd = false;
    EXPECT_FALSE(ai->CheckComplite());
    EXPECT_EQ(ai->isMoveMode, Move::Goto);
    EXPECT_FALSE(entries.table.nextMove[0].Complited);
}

TEST_F(ModesTest, CompletingWithNothingQueuedFinishesTheRunningEntry) {
    CharacterAI* ai = Npc(3, kOpenGround, Move::Goto, true);
    TwoEntries entries(*ai);
    entries.table.NowState = 1;
    ai->isMoveMode = Move::Goto;
    ai->Patrol = true;
    // Patrol is still true, but PatrolEnd lifts the hold that the test before this one shows. With
    // nothing queued, the call returns true and marks the entry at NowState, here entry 1 and not
    // entry 0.
    ai->PatrolEnd = true;
    ai->ChatWait = 4;
    EXPECT_TRUE(ai->CheckComplite());
    EXPECT_EQ(ai->isMoveMode, Move::None);
    EXPECT_TRUE(entries.table.nextMove[1].Complited);
    EXPECT_FALSE(entries.table.nextMove[0].Complited);
    EXPECT_FLOAT_EQ(ai->ChatWait, 0);
}

TEST_F(ModesTest, CompletingWhileNoEntryRunsMarksNothingFinished) {
    CharacterAI* ai = Npc(3, kOpenGround, Move::None, true);
    // NowState keeps the -1 from the helper. The step still completes and returns true, but -1
    // must not be used as an index or taken for entry 0.
    TwoEntries entries(*ai);
    ai->isMoveMode = Move::None;
    ai->Patrol = false;
    EXPECT_TRUE(ai->CheckComplite());
    EXPECT_FALSE(entries.table.nextMove[0].Complited) << "entry 0 never ran";
    EXPECT_FALSE(entries.table.nextMove[1].Complited);
}

// ---- Reset, stop and copy ----

TEST_F(ModesTest, ResetGoesBackToTheAuthoredStateAndClearsTheRunState) {
    CharacterAI* ai = Npc(-1, kOpenGround, Move::Goto);
    Steps(1);  // set-up takes the authored state
    // An ASSERT, because the reset below goes back to this saved mode and would prove nothing if
    // it had not been taken.
    ASSERT_EQ(ai->MoveModeOriginal, Move::Goto);
    ai->isMoveMode = Move::Chase;
    ai->AttackerAdd(&Point("A", kOpenGround)->gameObject());
    ai->isSleepDiss = true;
    ai->isDucking = true;
    ai->isDied = true;
    ai->PatrolEnd = true;
    ai->isPatroled = 2;
    ai->MoveComplite = true;
    ai->ResetAI();
    EXPECT_EQ(ai->isMoveMode, Move::Goto);
    EXPECT_EQ(ai->GetAttacker(), nullptr);
    EXPECT_FALSE(ai->isSleepDiss);
    EXPECT_FALSE(ai->isDucking);
    EXPECT_FALSE(ai->isDied);
    EXPECT_FALSE(ai->PatrolEnd);
    // The cleared value is -1 and not 0.
    EXPECT_EQ(ai->isPatroled, -1);
    EXPECT_FALSE(ai->MoveComplite);
}

TEST_F(ModesTest, ResetOfAnAuthoredDefendWithoutTargetStaysInDefend) {
    CharacterAI* ai = Npc(-1, kOpenGround, Move::Defend);
    Steps(1);
    // Moved away from Defend first, so that finding Defend afterwards is the work of the reset. No
    // target exists, so the reset must set the mode without inventing someone to escort.
    ai->isMoveMode = Move::None;
    ai->ResetAI();
    EXPECT_EQ(ai->isMoveMode, Move::Defend);
    EXPECT_FALSE(ai->DefendCharacter);
}

TEST_F(ModesTest, StopMoveHaltsTheBody) {
    CharacterAI* ai = Npc(-1);
    ai->m_Rigidbody->setVelocity({3, 0, 1});
    ai->StopMove(true);
    const Vec3 v = ai->m_Rigidbody->velocity();
    // The squared length covers all three axes in one check. It was 3 * 3 + 1 * 1 = 10 before the
    // stop.
    EXPECT_FLOAT_EQ(v.x * v.x + v.y * v.y + v.z * v.z, 0);
}

TEST_F(ModesTest, DeepCopyTakesTheStateButGivesTheCopyItsOwnListsAndKeepsItsOwnComponents) {
    CharacterAI* source = Npc(7);
    CharacterAI* copy = Npc(7);
    source->m_spmove = source->gameObject().AddComponent<engine::SplineMove>();
    engine::Transform* p0 = Point("P0", kOpenGround);
    engine::Transform* p1 = Point("P1", kOpenGround);
    source->PatrolPoint = game::SharedData<CharacterAI::TransformList>::Make({p0, p1});
    source->AttackerAdd(&p0->gameObject());
    source->isMoveMode = Move::Goto;
    source->nextActionMode = Action::Sit;
    source->AItitle = "Goto_Kateika";
    source->isPatroled = 1;
    source->frameCnt = 42;
    // Unlike the 0.5 + 7 / 100 = 0.57 that both bodies have from their id, so 2.5 can reach the
    // copy only through DeepCopy.
    source->Speed = 2.5f;
    // Written on the copy before the call, so that an overwrite by DeepCopy would show in the two
    // checks for fields it must leave alone.
    copy->MoveModeOriginal = Move::Sleep;
    copy->LoopControl = false;

    copy->DeepCopy(*source);
    EXPECT_EQ(copy->isMoveMode, Move::Goto);
    EXPECT_EQ(copy->nextActionMode, Action::Sit);
    EXPECT_EQ(copy->AItitle, "Goto_Kateika");
    EXPECT_EQ(copy->isPatroled, 1);
    EXPECT_EQ(copy->frameCnt, 42);
    EXPECT_FLOAT_EQ(copy->Speed, 2.5f);
    EXPECT_EQ(copy->MoveModeOriginal, Move::Sleep) << "not copied";
    EXPECT_FALSE(copy->LoopControl) << "coarse stepping stays this body's own";
    // An ASSERT, since the lines below read slot 1 and write slot 0 of this list.
    ASSERT_EQ(copy->PatrolPointCount(), 2);
    EXPECT_EQ(copy->PatrolPointAt(1), p1);
    // The list is the copy's own, but its entries point at the same scene objects as the source's;
    // the attackers themselves are not cloned.
    EXPECT_EQ(copy->GetAttacker(), &p0->gameObject());

    // Own lists: writing the copy's patrol slot 0 or attackers leaves the source alone.
    (*copy->PatrolPoint)[0] = p1;
    EXPECT_EQ(source->PatrolPointAt(0), p0);
    copy->AttackerReset();
    EXPECT_EQ(source->GetAttacker(), &p0->gameObject());
    // The source's spline mover and health are not taken over.
    EXPECT_FALSE(copy->m_spmove);
    EXPECT_EQ(copy->m_Health.get(), copy->gameObject().GetComponent<game::PlayerRig::Health>());
}

TEST_F(ModesTest, PatrolPointAccessIsGuarded) {
    CharacterAI* ai = Npc(-1);
    // Three ways to get null follow one another: no list at all, a list whose one slot is empty,
    // and an index before or behind that one slot.
    EXPECT_EQ(ai->PatrolPointAt(0), nullptr);
    ai->PatrolPoint = game::SharedData<CharacterAI::TransformList>::Make({nullptr});
    EXPECT_EQ(ai->PatrolPointAt(0), nullptr);
    EXPECT_EQ(ai->PatrolPointAt(-1), nullptr);
    EXPECT_EQ(ai->PatrolPointAt(5), nullptr);
}

}  // namespace
}  // namespace aitest
