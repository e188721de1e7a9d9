// The timetable step: windows, the keep rules of the running entry, the scan, what the NPC takes over
// from a started entry, and where a catch-up step puts it.
#include "tests/game/timetable/TimetableFixture.h"

namespace timetable_test {
namespace {

using Room = game::CharacterAI::Room;

// Adds nothing to TimetableFixture: table, ai, npc, sm and engine_ come from there. gtest builds a
// fresh fixture for each test, so a running index or a mark left by one test cannot reach the
// next.
class TimetableStepTest : public TimetableFixture {};

// The begin second belongs to the window and the end second does not: 08:00:00 and 08:59:59 start
// the entry, 07:59:59 and 09:00:00 leave the index at -1.
TEST_F(TimetableStepTest, WindowStartsFromItsBeginUpToButNotAtItsEnd) {
    struct Case {
        int h, m, s;
        bool starts;
    };
    const Case cases[] = {{7, 59, 59, false}, {8, 0, 0, true}, {8, 59, 59, true}, {9, 0, 0, false}};
    for (const Case& c : cases) {
        // The list and the index are set anew for each case. Without that, the entry started at
        // 08:59:59 would still be running at 09:00:00 and the keep rule would decide that case
        // instead of the window.
        table->SetNextMove({Entry("Lesson", {8, 0, 0}, {9, 0, 0})});
        table->NowState = -1;
        Clock(c.h, c.m, c.s);
        table->Next(false);
        EXPECT_EQ(table->NowState, c.starts ? 0 : -1) << c.h << ":" << c.m << ":" << c.s;
    }
}

// A window does not wrap past midnight, because the clock must be at or after the begin and also
// before the end. With 22:00 to 06:00, 23:30 passes the first test but fails the second, while
// 00:30 and 05:30 do the reverse.
TEST_F(TimetableStepTest, WindowEndingBeforeItsBeginNeverHoldsTheClock) {
    table->SetNextMove({Entry("Night", {22, 0, 0}, {6, 0, 0})});
    for (int h : {23, 0, 5}) {
        Clock(h, 30);
        EXPECT_FALSE(table->Next(false));
        EXPECT_EQ(table->NowState, -1) << h;
    }
}

// Keeping and starting treat the end second differently. An unfinished run-to-end entry is still
// kept at 09:00:00 and let go at 09:00:01, while starting already excludes 09:00:00.
TEST_F(TimetableStepTest, UnfinishedRunToEndEntryIsKeptAtItsEndSecondButNoEntryEndingThereStarts) {
    // Other stands before Lesson with the same window, so a step that wrongly scanned at 09:00:00
    // with an inclusive end would show up as index 0. Break begins one second later, just when
    // Lesson is let go.
    table->SetNextMove({Entry("Other", {8, 0, 0}, {9, 0, 0}), Entry("Lesson", {8, 0, 0}, {9, 0, 0}),
                        Entry("Break", {9, 0, 1}, {9, 10, 0})});
    table->NowState = 1;
    // Index and run flag are set by hand to stand for a started Lesson. The flag must be true here
    // for the later check to show that moving on to Break clears it on the entry left behind.
    table->nextMove[1].Run_______________________ = true;
    Clock(9, 0, 0);
    EXPECT_FALSE(table->Next(false));
    EXPECT_EQ(table->NowState, 1);

    table->NowState = -1;  // nothing running: entries ending at 09:00 do not start at 09:00
    EXPECT_FALSE(table->Next(false));
    EXPECT_EQ(table->NowState, -1);

    // Makes Lesson the running entry again after the idle check above, so that the step one second
    // later has an entry to let go.
    table->NowState = 1;
    Clock(9, 0, 1);
    EXPECT_TRUE(table->Next(false));
    EXPECT_EQ(table->NowState, 2);
    EXPECT_FALSE(table->nextMove[1].Run_______________________);
    EXPECT_TRUE(table->nextMove[2].Run_______________________);
}

// With CompliteNext off the extra end second is gone: the entry is kept at 08:59:59 and released
// at 09:00:00. Break begins at that very second, so the same step moves from one to the other
// without a gap.
TEST_F(TimetableStepTest, EntryNotRunToEndIsKeptOnlyInsideItsHalfOpenWindow) {
    NextMove lesson = Entry("Lesson", {8, 0, 0}, {9, 0, 0});
    lesson.CompliteNext = false;
    table->SetNextMove({lesson, Entry("Break", {9, 0, 0}, {9, 10, 0})});
    table->NowState = 0;
    Clock(8, 59, 59);
    EXPECT_FALSE(table->Next(false));
    EXPECT_EQ(table->NowState, 0);
    Clock(9, 0, 0);
    EXPECT_TRUE(table->Next(false));
    EXPECT_EQ(table->NowState, 1);
}

// At 09:30 both Long (08:00 to 12:00) and Later (09:00 to 12:00) hold the clock. Long wins because
// the scan begins at the front of the array, not after the running index 1, so the index can also
// move backwards.
TEST_F(TimetableStepTest, FinishedRunningEntryGivesWayToTheFirstQualifyingEntryInArrayOrder) {
    table->SetNextMove({Entry("Long", {8, 0, 0}, {12, 0, 0}), Entry("Short", {8, 0, 0}, {9, 0, 0}),
                        Entry("Later", {9, 0, 0}, {12, 0, 0})});
    table->NowState = 1;
    table->nextMove[1].Complited = true;
    Clock(9, 30);
    EXPECT_TRUE(table->Next(false));
    EXPECT_EQ(table->NowState, 0);
    EXPECT_EQ(ai->AItitle, "Long");
}

// At 08:30 Walk's window ended half an hour ago and Lesson's is open, yet DontSkip holds index 0
// until Walk is finished. A catch-up step ignores DontSkip and moves on even from an unfinished
// entry.
TEST_F(TimetableStepTest, DontSkipKeepsAnUnfinishedEntryOutsideItsWindowInNormalStepsOnly) {
    NextMove walk = Entry("Walk", {7, 0, 0}, {8, 0, 0});
    walk.DontSkip = true;
    table->SetNextMove({walk, Entry("Lesson", {8, 0, 0}, {9, 0, 0})});
    table->NowState = 0;
    Clock(8, 30);
    EXPECT_FALSE(table->Next(false));
    EXPECT_EQ(table->NowState, 0);

    table->nextMove[0].Complited = true;  // finished: the next step moves on
    EXPECT_TRUE(table->Next(false));
    EXPECT_EQ(table->NowState, 1);

    // Takes the finished mark back, so that the catch-up flag is the only thing left that can
    // release Walk.
    table->nextMove[0].Complited = false;
    table->NowState = 0;
    table->Next(true);
    EXPECT_EQ(table->NowState, 1);
}

// At 08:40 Lesson is unfinished and inside its window, so a normal step would keep it. The
// catch-up step marks it Skip before it chooses, and thus Cleaning, open since 08:30, starts
// instead of Lesson being chosen again.
TEST_F(TimetableStepTest, CatchUpPassesOverAnUnfinishedRunningEntryAndMarksItSkipped) {
    table->SetNextMove({Entry("Lesson", {8, 0, 0}, {9, 0, 0}), Entry("Cleaning", {8, 30, 0}, {9, 0, 0})});
    table->NowState = 0;
    Clock(8, 40);
    EXPECT_TRUE(table->Next(true));
    EXPECT_EQ(table->NowState, 1);
    EXPECT_TRUE(table->nextMove[0].Skip);
}

// The running entry is marked Skip even when the scan then finds nothing, as Lunch opens only at
// 12:00. The index still points at Lesson, so a valid index does not prove that its entry is
// unskipped.
TEST_F(TimetableStepTest, CatchUpWithNothingElseToStartLeavesTheRunningIndex) {
    table->SetNextMove({Entry("Lesson", {8, 0, 0}, {9, 0, 0}), Entry("Lunch", {12, 0, 0}, {13, 0, 0})});
    table->NowState = 0;
    // A title that belongs to no entry: if the step handed over any entry, this text would be
    // replaced.
    ai->AItitle = "kept";
    Clock(8, 40);
    EXPECT_FALSE(table->Next(true));
    EXPECT_EQ(table->NowState, 0);
    EXPECT_TRUE(table->nextMove[0].Skip);
    EXPECT_EQ(ai->AItitle, "kept");
}

// Skipped entries are passed over but still have a side effect on the room. Here music sets Rika,
// pc then overwrites it with PC, and Kateika_first changes nothing, so the room is PC when Lesson
// starts at index 3.
TEST_F(TimetableStepTest, SkippedEntriesNeverStartAndSetTheRoomFromTheirTitlesLastMatchWinning) {
    NextMove music = Entry("Go_Ongaku_Rika", {8, 0, 0}, {9, 0, 0});
    music.Skip = true;
    NextMove pc = Entry("Go_PC", {8, 0, 0}, {9, 0, 0});
    pc.Skip = true;
    NextMove startWord = Entry("Kateika_first", {8, 0, 0}, {9, 0, 0});  // a word at the start does not count
    startWord.Skip = true;
    table->SetNextMove({music, pc, startWord, Entry("Lesson", {8, 0, 0}, {9, 0, 0})});
    ai->isRoom = Room::None;
    Clock(8, 10);
    EXPECT_TRUE(table->Next(false));
    EXPECT_EQ(table->NowState, 3);
    EXPECT_EQ(ai->isRoom, Room::PC);

    // With only a skipped entry in the list the step starts nothing and answers false, yet the
    // room still changes from PC to Rika. The room is therefore written during the scan and does
    // not depend on a start.
    table->SetNextMove({music});
    table->NowState = -1;
    EXPECT_FALSE(table->Next(false));
    EXPECT_EQ(ai->isRoom, Room::Rika);  // Rika comes after Ongaku among the rooms
}

// Fills the fields that a start passes on and reads them back from the behaviour component. A new
// field that should reach the NPC needs both a value here and a check below.
TEST_F(TimetableStepTest, StartedEntryIsHandedToTheBehaviourComponent) {
    engine::Transform* target = Point("Desk", {1, 0, 1});
    engine::Transform* p0 = Point("P0", {2, 0, 0});
    NextMove e = Entry("Lesson", {8, 0, 0}, {9, 0, 0}, MoveMode::Goto);
    e.Purpose = game::CharacterAI::PurposeMode::Teacher;
    e.nextMoveMode = MoveMode::Idle;
    e.actionMode = game::CharacterAI::ActionMode::Sit;
    e.nextActionMode = game::CharacterAI::ActionMode::Stand;
    e.Agent_Target = target;
    e.Speed = 0.8f;
    e.Patrol = true;
    e.PatrolLoop = true;
    e.patrolMode = game::CharacterAI::PatrolMode::NavMesh;
    e.PatrolPoint = Points({p0});
    e.PatrolWait = 2;
    e.Chatstrs = game::SharedData<std::vector<std::string>>::Make({"Good morning"});
    e.chatDistance = 6;
    table->SetNextMove({e});
    // A count left over from earlier talk. It must not be zero beforehand, or the check that a
    // start sets ChatCnt back to 0 would prove nothing.
    ai->ChatCnt = 3;
    Clock(8, 0);
    EXPECT_TRUE(table->Next(false));
    EXPECT_EQ(ai->AItitle, "Lesson");
    EXPECT_EQ(ai->isPurposeMode, game::CharacterAI::PurposeMode::Teacher);
    EXPECT_EQ(ai->nextMoveMode, MoveMode::Idle);
    EXPECT_EQ(ai->isActionMode, game::CharacterAI::ActionMode::Sit);
    EXPECT_EQ(ai->nextActionMode, game::CharacterAI::ActionMode::Stand);
    EXPECT_EQ(ai->Agent_Target.get(), target);
    EXPECT_FLOAT_EQ(ai->Speed, 0.8f);
    EXPECT_TRUE(ai->Patrol);
    EXPECT_EQ(ai->isPatrolMode, game::CharacterAI::PatrolMode::NavMesh);
    ASSERT_TRUE(ai->PatrolPoint == table->nextMove[0].PatrolPoint);  // the running entry's own list
    // These are ASSERTs because the lines after them read element 0. A missing or empty list must
    // end the test here instead of being dereferenced.
    ASSERT_TRUE(ai->PatrolPoint);
    ASSERT_FALSE(ai->PatrolPoint->empty());
    EXPECT_EQ((*ai->PatrolPoint)[0].get(), p0);
    EXPECT_FLOAT_EQ(ai->PatrolWait, 2);
    ASSERT_TRUE(ai->chatstr == table->nextMove[0].Chatstrs);
    ASSERT_TRUE(ai->chatstr);
    ASSERT_FALSE(ai->chatstr->empty());
    EXPECT_EQ((*ai->chatstr)[0], "Good morning");
    EXPECT_EQ(ai->ChatCnt, 0);
    EXPECT_FLOAT_EQ(ai->chatDistance, 6);
}

// The entry has no target and no chat lines, so the NPC keeps its own, and the chat distance of 9
// stays with the old lines. The seat follows the other rule: it is copied even when the entry has
// none, which empties SitEventObj.
TEST_F(TimetableStepTest, AbsentTargetsAndLinesLeaveTheNpcsWhileSeatAndBedAreAlwaysTaken) {
    engine::Transform* target = Point("Old", {0, 0, 0});
    ai->Agent_Target = target;
    ai->chatstr = game::SharedData<std::vector<std::string>>::Make({"old line"});
    ai->chatDistance = 9;
    ai->SitEventObj = engine_.CreateGameObject("Seat")->AddComponent<game::SitObject>();
    table->SetNextMove({Entry("Free", {8, 0, 0}, {9, 0, 0})});
    Clock(8, 0);
    table->Next(false);
    EXPECT_EQ(ai->Agent_Target.get(), target);
    ASSERT_TRUE(ai->chatstr);
    ASSERT_FALSE(ai->chatstr->empty());
    EXPECT_EQ((*ai->chatstr)[0], "old line");
    EXPECT_FLOAT_EQ(ai->chatDistance, 9);
    EXPECT_FALSE(ai->SitEventObj);
}

// An empty patrol list and an absent one mean different things. Lesson's empty list replaces the
// two points of the walk and leaves a count of 0, while Free has no list and leaves the NPC's
// untouched.
TEST_F(TimetableStepTest, EntryPatrolListsReplaceTheNpcsEvenWhenEmpty) {
    engine::Transform* street = Point("Street", {2, 0, 0});
    engine::Transform* gate = Point("Gate", {4, 0, 0});
    NextMove walk = Entry("GotoSchool", {7, 0, 0}, {8, 0, 0}, MoveMode::Goto);
    walk.Patrol = true;
    walk.PatrolPoint = Points({street, gate});
    NextMove lesson = Entry("Lesson", {8, 0, 0}, {9, 0, 0}, MoveMode::Idle);
    lesson.PatrolPoint = Points({});
    NextMove free = Entry("Free", {9, 0, 0}, {10, 0, 0});  // no list at all
    table->SetNextMove({walk, lesson, free});

    Clock(7, 30);
    table->Next(false);
    ASSERT_EQ(ai->PatrolPointCount(), 2);
    Clock(8, 30);
    table->Next(false);
    ASSERT_EQ(table->NowState, 1);
    ASSERT_TRUE(ai->PatrolPoint);
    EXPECT_EQ(ai->PatrolPointCount(), 0) << "an empty list is taken over too";

    // Gives the NPC a list again, since the step before left it empty. Only with a point in it can
    // the test tell a list that was left alone from one that was cleared.
    ai->PatrolPoint = Points({gate});
    Clock(9, 30);
    table->Next(false);
    ASSERT_EQ(table->NowState, 2);
    EXPECT_EQ(ai->PatrolPointAt(0), gate) << "an entry without a list leaves the NPC's";
}

// Far lies 5 metres from the origin, so the start moves the NPC there. Near lies half a metre
// away, within the limit of one, so the NPC stays where it stands.
TEST_F(TimetableStepTest, StartPointFartherThanOneMetrePlacesTheNpc) {
    engine::Transform* far = Point("Far", {5, 0, 0});
    engine::Transform* near = Point("Near", {0.5f, 0, 0});
    NextMove a = Entry("A", {8, 0, 0}, {9, 0, 0});
    a.StartPoint = far;
    NextMove b = Entry("B", {9, 0, 0}, {10, 0, 0});
    b.StartPoint = near;
    table->SetNextMove({a, b});
    Clock(8, 0);
    EXPECT_TRUE(table->Next(false));
    EXPECT_FLOAT_EQ(NpcPosition().x, 5);
    // Puts the NPC back at the origin, because Near is measured from where it stands: from x = 5
    // the distance would be 4.5 and the NPC would be moved.
    npc->transform().setPosition({0, 0, 0});
    // The clock goes to 09:00:00 next, the end second at which an unfinished A would still be
    // kept. Marking it complete lets B start.
    table->SetComplete();
    Clock(9, 0);
    EXPECT_TRUE(table->Next(false));
    EXPECT_FLOAT_EQ(NpcPosition().x, 0);
}

// The answer of a catch-up step is not a sure sign of a start: from the reset state entry A starts
// and the index becomes 0, yet the step answers false. The next catch-up start answers true.
// Callers that need to know what runs must read NowState.
TEST_F(TimetableStepTest, FirstCatchUpStartAfterAResetAnswersFalse) {
    table->SetNextMove({Entry("A", {8, 0, 0}, {9, 0, 0}), Entry("B", {9, 0, 0}, {10, 0, 0})});
    Clock(8, 0);
    EXPECT_FALSE(table->Next(true));
    EXPECT_EQ(table->NowState, 0);
    table->nextMove[0].Complited = true;
    Clock(9, 0);
    EXPECT_TRUE(table->Next(true));
    EXPECT_EQ(table->NowState, 1);
}

// Catching up into a patrol places the NPC at the route's beginning, (3, 0, 4). At 08:30 half the
// window is gone, but the position is not estimated from the elapsed time.
TEST_F(TimetableStepTest, CatchUpPatrolEntryPutsTheNpcAtItsFirstPoint) {
    engine::Transform* p0 = Point("Route0", {3, 0, 4});
    engine::Transform* p1 = Point("Route1", {9, 0, 9});
    NextMove walk = Entry("Walk", {8, 0, 0}, {9, 0, 0}, MoveMode::Goto);
    walk.Patrol = true;
    walk.PatrolPoint = Points({p0, p1});
    table->SetNextMove({walk});
    Clock(8, 30);
    table->Next(true);
    EXPECT_FLOAT_EQ(NpcPosition().x, 3);
    EXPECT_FLOAT_EQ(NpcPosition().z, 4);
}

// For an idle entry the position comes from looking back through the array. From Wait at index 2
// the search passes Talk, which has no patrol, and reaches Walk at index 0, whose last point is
// (7, 0, 2).
TEST_F(TimetableStepTest, CatchUpIdleAfterAPatrolPutsTheNpcAtThatPatrolsLastPoint) {
    engine::Transform* p0 = Point("Hall", {3, 0, 4});
    engine::Transform* p1 = Point("Door", {7, 0, 2});
    NextMove walk = Entry("Walk", {8, 0, 0}, {9, 0, 0}, MoveMode::Goto);
    walk.Patrol = true;
    walk.PatrolPoint = Points({p0, p1});
    NextMove wait = Entry("Wait", {9, 0, 0}, {10, 0, 0}, MoveMode::Idle);
    table->SetNextMove({walk, Entry("Talk", {7, 0, 0}, {7, 10, 0}), wait});
    Clock(9, 30);
    table->Next(true);
    EXPECT_EQ(table->NowState, 2);
    EXPECT_FLOAT_EQ(NpcPosition().x, 7);
    EXPECT_FLOAT_EQ(NpcPosition().z, 2);
}

// The look-back stops at the nearest entry that tells a place. SitMySeat at index 1 is met before
// the walk at index 0, so the seat at (-2, 0, 6) wins over the door at (7, 0, 2). Study uses
// MoveMode::Action, so the look-back is not limited to Idle.
TEST_F(TimetableStepTest, CatchUpIdleAfterASitEntryPutsASeatedNpcBackOnItsSeat) {
    engine::Transform* p1 = Point("Door", {7, 0, 2});
    NextMove walk = Entry("Walk", {7, 0, 0}, {8, 0, 0}, MoveMode::Goto);
    walk.Patrol = true;
    walk.PatrolPoint = Points({p1});
    auto* seat = engine_.CreateGameObject("Chair")->AddComponent<game::SitObject>();
    seat->transform().setPosition({-2, 0, 6});
    // The position is taken from the NPC's own m_SittingSeat; the SitMySeat entry carries no seat
    // itself.
    ai->m_SittingSeat = seat;
    table->SetNextMove({walk, Entry("SitMySeat", {8, 0, 0}, {8, 10, 0}, MoveMode::SitMySeat),
                        Entry("Study", {8, 10, 0}, {9, 0, 0}, MoveMode::Action)});
    Clock(8, 30);
    table->Next(true);
    EXPECT_EQ(table->NowState, 2);
    EXPECT_FLOAT_EQ(NpcPosition().x,
                    -2);  // the Sit entry ends the look-back before the walk
    EXPECT_FLOAT_EQ(NpcPosition().z, 6);
}

TEST_F(TimetableStepTest, ClockSkippedForwardIsCaughtUpWhereTheEntrysWorkWouldHaveBroughtTheNpc) {
    engine::Transform* gate = Point("Gate", {1, 0, 1});
    engine::Transform* door = Point("ClassDoor", {20, 0, 5});
    NextMove walk = Entry("GotoSchool", {7, 0, 0}, {8, 0, 0}, MoveMode::Goto);
    walk.Patrol = true;
    walk.PatrolPoint = Points({gate, door});
    table->SetNextMove({walk, Entry("Homeroom", {8, 0, 0}, {9, 0, 0}, MoveMode::Idle)});
    // The normal step at 07:20 makes the walk the running entry. No frames are run afterwards, so
    // the NPC cannot reach the door by walking and its final position can come only from the
    // catch-up.
    sm->GameTime = Seconds(7, 20);
    table->Next(false);
    ASSERT_EQ(table->NowState, 0);

    sm->NextTime();  // 07:20 to the next mark, 07:30; then on past the walk
    sm->NextTime();
    // Guards the set-up: before 08:00 Homeroom's window would still be closed and the checks below
    // would fail for the wrong reason.
    ASSERT_GE(sm->GameTime, Seconds(8, 0));
    sm->AItime_UpdateFlagON();
    ASSERT_TRUE(sm->AItimeUpdate[5]);
    // The raised flag is passed on as the argument of Next, which turns this step into a catch-up.
    // Homeroom is idle, so the look-back finds the walk and its last point, (20, 0, 5).
    table->Next(sm->AItimeUpdate[5]);
    EXPECT_EQ(table->NowState, 1);
    EXPECT_FLOAT_EQ(NpcPosition().x, 20);  // at the end of the walk it never made
    EXPECT_FLOAT_EQ(NpcPosition().z, 5);
}

TEST_F(TimetableStepTest, StepWithoutTimetableBehaviourOrValidIndexChangesNothing) {
    EXPECT_FALSE(table->Next(false));  // empty
    table->SetNextMove({Entry("A", {8, 0, 0}, {9, 0, 0})});
    Clock(8, 0);
    table->NowState = 4;
    EXPECT_FALSE(table->Next(false));
    EXPECT_EQ(table->NowState, 4);
    table->NowState = -1;
    table->m_CharaAI = nullptr;
    EXPECT_FALSE(table->Next(false));
    EXPECT_EQ(table->NowState, -1);
    // The three refused steps above are still counted, and SetNextMove between them does not reset
    // the counter. Only the index stays as it was.
    EXPECT_EQ(table->cnt, 3);
}

TEST_F(TimetableStepTest, EntryWithoutAWindowNeverStartsAndIsReported) {
    // Built directly and not through Entry, which always takes a begin and an end. The missing
    // window is logged with the title as soon as the list is set, before any step.
    NextMove e;
    e.title = "Unauthored";
    table->SetNextMove({e});
    EXPECT_TRUE(LogHas("Unauthored"));
    Clock(0, 0);
    EXPECT_FALSE(table->Next(false));
    EXPECT_EQ(table->NowState, -1);
}

TEST_F(TimetableStepTest, CompletionMarksAndTheLastFinishedIndex) {
    table->SetNextMove(
        {Entry("A", {8, 0, 0}, {9, 0, 0}), Entry("B", {9, 0, 0}, {10, 0, 0}), Entry("C", {10, 0, 0}, {11, 0, 0})});
    // GetNowState is not NowState: it gives the last finished index, and 0 when nothing has
    // finished. A result of 0 therefore does not prove that entry 0 is done.
    EXPECT_EQ(table->GetNowState(), 0);
    table->SetComplete();  // nothing running: nothing is marked
    EXPECT_FALSE(table->nextMove[0].Complited);
    table->NowState = 2;
    table->SetComplete();
    EXPECT_EQ(table->GetNowState(), 2);

    // The mark list is shorter than the timetable on purpose. Entries 0 and 1 take its marks, and
    // entry 2 lies beyond it and keeps the mark that SetComplete gave it.
    game::CharacterAI_Time::NextMoveList marks(2);
    marks[1].Complited = true;
    table->CopyCompleted(marks);
    EXPECT_FALSE(table->nextMove[0].Complited);
    EXPECT_TRUE(table->nextMove[1].Complited);
    EXPECT_TRUE(table->nextMove[2].Complited);

    table->nextMove[1].Skip = true;
    table->ResetState();
    EXPECT_EQ(table->NowState, -1);
    for (const auto& e : table->nextMove) EXPECT_FALSE(e.Complited || e.Skip);
}

TEST_F(TimetableStepTest, WindowSettersStoreCopiesAndBadIndexesFailSoft) {
    table->SetNextMove({Entry("A", {8, 0, 0}, {9, 0, 0}), Entry("B", {9, 0, 0}, {10, 0, 0})});
    Times begin{6, 0, 0};
    Times end{7, 0, 0};
    table->SetTime(begin, end);
    // Changes the caller's value after the call. The entries must still read 06:00, since SetTime
    // stored its own copy.
    begin.Hour = 1;
    EXPECT_FLOAT_EQ(table->nextMove[1].BeginTimes->Getfloat(), Seconds(6, 0));
    EXPECT_TRUE(table->nextMove[0].BeginTimes == table->nextMove[1].BeginTimes);
    // Both entries share the window that SetTime stored. Setting entry 1 must give it a new window
    // and not write into the shared one, or entry 0 would end at 08:00 too instead of staying at
    // 07:00.
    table->SetTimeNextMove(1, {7, 0, 0}, {8, 0, 0});
    EXPECT_FLOAT_EQ(table->nextMove[1].EndTimes->Getfloat(), Seconds(8, 0));
    EXPECT_FLOAT_EQ(table->nextMove[0].EndTimes->Getfloat(), Seconds(7, 0));

    // Indexes outside the two entries, on either side, do not stop the game: the setter logs the
    // index and changes nothing, and the getters answer with an empty title or an empty list.
    table->SetTimeNextMove(5, {7, 0, 0}, {8, 0, 0});
    EXPECT_EQ(table->GetAITitle(9), "");
    EXPECT_FALSE(table->GetPatrolPoint(-1));
    EXPECT_TRUE(LogHas("no timetable entry 5"));

    table->SetAddNextMove({Entry("C", {10, 0, 0}, {11, 0, 0})});
    EXPECT_EQ(table->GetNextMoveCnt(), 3);
    EXPECT_EQ(table->GetAITitle(2), "C");
}

// The index runs from 0 for Sunday to 6 for Saturday, and only Sunday is off by default. Values
// outside that range, such as 7 and -1, answer false.
TEST(TimetableWeekTest, WeekdayFlagsWithMondayToSaturdayByDefault) {
    const game::TimetableWeek week;
    const bool expected[] = {false, true, true, true, true, true, true};
    for (int wk = 0; wk < 7; ++wk) EXPECT_EQ(week.WeekHit(wk), expected[wk]) << wk;
    EXPECT_FALSE(week.WeekHit(7));
    EXPECT_FALSE(week.WeekHit(-1));
}

}  // namespace
}  // namespace timetable_test
