// The school roster: the class lookups, the crowd tables and levels, the memory-saving removal, the
// staggered start with the walk to school in front of the day, the restart and the wake-up queue.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/character/rig/CharacterRespawner.h"
#include "game/character/rig/Health.h"
#include "game/npc/GotoSchoolAIset.h"
#include "tests/game/roster/RosterFixture.h"

namespace {

using game::StudentManager;
using HowMany = StudentManager::HowMany;
using roster_test::RosterFixture;
using roster_test::Times;

constexpr float kHour = 3600;

TEST(StudentManagerLookup, ClassNumbersAndLabelsByIdAndNumber) {
    // Each class covers 16 IDs, and its number is the year times ten plus the class: 48 is the
    // last ID of 2-1 and gives 21, while 49 is the first of 2-2 and gives 22. The cases 0 and 97
    // lie just outside the range and give -1 with an empty label.
    const struct {
        int id;
        int classNum;
        const char* label;
    } cases[] = {{0, -1, ""},     {1, 11, "1-1"},  {16, 11, "1-1"}, {17, 12, "1-2"}, {33, 21, "2-1"},
                 {48, 21, "2-1"}, {49, 22, "2-2"}, {65, 31, "3-1"}, {96, 32, "3-2"}, {97, -1, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(StudentManager::GetClassroomFromID(c.id), c.classNum) << c.id;
        EXPECT_EQ(StudentManager::GetClassroomStringFromClassNum(c.classNum), c.label) << c.id;
    }
}

class StudentManagerTest : public RosterFixture {
protected:
    // Fills all 96 seats before the roster is activated. The students themselves start switched
    // off.
    void FullRoster() {
        MakeRoster();
        FillAllClasses();
        rosterObj->SetActive(true);
    }
};

TEST_F(StudentManagerTest, CrowdTablesShowTheCountsOfEachLevel) {
    FullRoster();
    // The counts are out of 96 seats, so Max still hides 20 students and VeryLittle hides 68.
    const std::pair<HowMany, int> levels[] = {
        {HowMany::Max, 76}, {HowMany::Many, 65}, {HowMany::Normal, 55}, {HowMany::Few, 43}, {HowMany::VeryLittle, 28}};
    for (const auto& [level, shown] : levels)
        EXPECT_EQ(roster->SetNumberOfStudents(level, false), shown) << static_cast<int>(level);
    EXPECT_FALSE(roster->ShouldVisibleStudent(14, 11, HowMany::Max)) << "seat 14 of 1-1 is hidden even at Max";
    EXPECT_TRUE(roster->ShouldVisibleStudent(1, 11, HowMany::Normal));
    EXPECT_FALSE(roster->ShouldVisibleStudent(1, 11, HowMany::Few));
    EXPECT_TRUE(roster->ShouldVisibleStudent(3, 99, HowMany::VeryLittle)) << "no such class: always shown";
    // Seat 2 is one of those shown at Max, so emptying it takes the total from 76 to 75.
    roster->Students1_1[2] = {};
    EXPECT_FALSE(roster->ShouldVisibleStudent(2, 11, HowMany::Max)) << "an empty seat is never shown";
    EXPECT_EQ(roster->SetNumberOfStudents(HowMany::Max, false), 75);
}

TEST_F(StudentManagerTest, CrowdButtonsClampTheLevelAndShowTheCount) {
    FullRoster();
    auto* text = engine_.CreateGameObject("Count")->AddComponent<engine::Text>();
    roster->textNumberOfStudents = engine::Ref<engine::Text>(text);
    roster->NumberOfStudents = HowMany::Few;
    roster->StudentsMinus();
    // The second press is already at the lowest level and must change nothing.
    roster->StudentsMinus();
    EXPECT_EQ(roster->NumberOfStudents, HowMany::VeryLittle);
    EXPECT_EQ(text->text, "(28)");
    // Four presses lead from VeryLittle to Max. The other two check that the level stops there.
    for (int i = 0; i < 6; ++i) roster->StudentsPlus();
    EXPECT_EQ(roster->NumberOfStudents, HowMany::Max);
    EXPECT_EQ(text->text, "Max(76)");
    roster->NumberOfStudents = HowMany::Normal;
    // Writing the level directly does not go through the buttons, so the text has to be refreshed
    // separately.
    roster->RefreshNumberOfStudents();
    EXPECT_EQ(text->text, "(55)");
}

// Follows two students of class 1-1: seat 1, whose state depends on the level, and seat 14, which
// sleeps away from the scene and must not be brought back by a change of level.
TEST_F(StudentManagerTest, ApplyingALevelSwitchesStudentsButLeavesThoseAwayForTheNight) {
    FullRoster();
    for (const auto& s : roster->Students1_1) s->SetActive(true);
    engine::GameObject* away = roster->Students1_1[14].get();
    away->SetActive(false);
    // This flag separates a student who is away for the night from one who is merely switched off.
    // The latter is switched on again when the level shows it, as Students1_2[3] is below.
    away->GetComponent<game::CharacterAI>()->isSleepDiss = true;
    engine::GameObject* fewHidden = roster->Students1_1[1].get();

    roster->SetNumberOfStudents(HowMany::Few, true);
    EXPECT_FALSE(fewHidden->activeSelf());
    EXPECT_TRUE(roster->Students1_2[3]->activeSelf()) << "a shown inactive student is switched on";
    roster->SetNumberOfStudents(HowMany::Max, true);
    EXPECT_TRUE(fewHidden->activeSelf());
    EXPECT_FALSE(roster->Students1_1[14]->activeSelf()) << "hidden at Max";
    // Row 0 is the one used for Max, and -1 marks a cell that names no seat. Without this change
    // the student would stay off for being hidden, and the sleep flag would not be tested.
    roster->Outc1_1[0][0] = -1;  // seat 14 no longer hidden: still away for the night
    roster->SetNumberOfStudents(HowMany::Max, true);
    EXPECT_FALSE(away->activeSelf());
    // With seat 14 no longer hidden, Max shows 77 students instead of 76. The sleeping one stays
    // off, which leaves 76.
    EXPECT_EQ(roster->HowManyStudent(), 77 - 1);
}

// VeryLittle hides 68 of the 96 students, and 66 are removed. The other two are seats 14 and 12 of
// class 2-2, which come after an empty cell in the table: they stay in memory but remain hidden,
// so the shown count is still 28.
TEST_F(StudentManagerTest, MemorySavingRemovesListedStudentsUpToTheFirstEmptyCell) {
    FullRoster();
    engine::GameObject* seat14 = roster->Students2_2[14].get();
    engine::GameObject* seat12 = roster->Students2_2[12].get();
    roster->DestroyStudent();
    // The removed objects get a frame to go before the references in the lists are read.
    Frames(1);
    EXPECT_EQ(roster->SetNumberOfStudents(HowMany::VeryLittle, false), 28);
    EXPECT_TRUE(roster->Students2_2[14]) << "listed after an empty cell";
    EXPECT_TRUE(roster->Students2_2[12]) << "listed after an empty cell";
    EXPECT_EQ(roster->Students2_2[14].get(), seat14);
    EXPECT_EQ(roster->Students2_2[12].get(), seat12);
    EXPECT_FALSE(roster->Students1_1[14]);
    EXPECT_FALSE(roster->Students3_2[0]);
    // Class 2-2 has 12 hidden seats at this level, of which 10 are removed.
    EXPECT_EQ(LogLines(engine::LogLevel::Info, "Destroy:2-2:"), 10u);
    EXPECT_EQ(LogLines(engine::LogLevel::Info, "Destroy:"), 66u);
}

// Both ways of losing a student are tried on the same body: removal to save memory, and then
// switching off by applying a level that hides its seat. The Player tag has to protect it from
// both.
TEST_F(StudentManagerTest, MemorySavingNeverRemovesAPlayableBody) {
    FullRoster();
    engine::GameObject* avatar = roster->Students1_1[7].get();  // ID 8, hidden at VeryLittle
    avatar->setTag("Player");
    avatar->SetActive(true);
    roster->DestroyStudent();
    roster->SetNumberOfStudents(HowMany::VeryLittle, true);
    Frames(1);
    ASSERT_TRUE(roster->Students1_1[7]);
    EXPECT_TRUE(avatar->activeSelf());
}

TEST_F(StudentManagerTest, DaySetsAreChosenByWeekdayAndClubSetsByClub) {
    MakeRoster();
    // The Monday set fills all seven days first and then index 0 is replaced, so weekday 0 gives
    // Holiday and weekday 1 the ordinary day.
    game::CharacterAI_Set* monday = DaySet("Set1_1_Mon");
    game::CharacterAI_Set* sunday = Set("Set1_1_Sun", {{{9, 0, 0}, {17, 0, 0}, {"Holiday"}}});
    roster->AISet1_1 = Week(monday);
    roster->AISet1_1[0] = engine::Ref<game::CharacterAI_Set>(sunday);
    roster->AISet_Club_Book =
        engine::Ref<game::CharacterAI_Set>(Set("ClubBook", {{{15, 0, 0}, {18, 0, 0}, {"Club_Book"}}}));
    roster->AISet_AfterSchool_GotoHome =
        engine::Ref<game::CharacterAI_Set>(Set("AfterSchool", {{{15, 0, 0}, {18, 0, 0}, {"GoHome"}}}));
    rosterObj->SetActive(true);

    world->week = 1;
    // The three blocks of the set are joined into one list: one homeroom entry, two lessons and
    // the way home make 4.
    ASSERT_EQ(roster->GetAI_School(5).size(), 4u);
    EXPECT_EQ(roster->GetAI_School(5)[0].title, "Homeroom");
    world->week = 0;
    ASSERT_EQ(roster->GetAI_School(5).size(), 1u);
    EXPECT_EQ(roster->GetAI_School(5)[0].title, "Holiday");
    EXPECT_TRUE(roster->GetAI_School(97).empty());
    // ID 20 belongs to class 1-2, whose list was left empty. The result is an empty plan and an
    // error in the log, whereas ID 97 has no class at all.
    EXPECT_TRUE(roster->GetAI_School(20).empty()) << "class 1-2 has no sets";
    EXPECT_GE(LogLines(engine::LogLevel::Error, "No day set of class 1-2"), 1u);
    // The set list has seven entries, so index 9 has to be refused before it is used.
    world->week = 9;
    EXPECT_TRUE(roster->GetAI_School(5).empty()) << "a weekday past the array fails soft";

    using Club = game::CharacterStatus::Club;
    EXPECT_EQ(roster->GetAI_Club(Club::Book).at(0).title, "Club_Book");
    // Soccer has no set here and gets the way home, just as a student without a club does. Swim
    // gives an empty plan instead, so callers have to expect both.
    EXPECT_EQ(roster->GetAI_Club(Club::Soccer).at(0).title, "GoHome");
    EXPECT_EQ(roster->GetAI_Club(Club::None).at(0).title, "GoHome");
    EXPECT_TRUE(roster->GetAI_Club(Club::Swim).empty()) << "no swimming set authored";
}

// Prepares six full classes that share one day set but leaves the roster switched off. Each test
// makes its own changes first and then activates it, because the placement of students begins from
// there.
class StaggeredStartTest : public RosterFixture {
protected:
    void SetUp() override {
        MakeRoster();
        FillAllClasses();
        day = DaySet("Set_Mon");
        for (StudentManager::SetList* sets : {&roster->AISet1_1, &roster->AISet1_2, &roster->AISet2_1,
                                              &roster->AISet2_2, &roster->AISet3_1, &roster->AISet3_2})
            *sets = Week(day);
        // The walk has no effect until a test attaches it to a student through GotoSchoolAIset.
        // Its two entries share the window from 07:03 to 07:40.
        walk = Set("GotoSchool_A", {{{7, 3, 0}, {7, 40, 0}, {"GotoSchool_Home", "GotoSchool_Gate"}}});
        roster->NumberOfStudents = HowMany::Max;
    }

    // Counts students that have a timetable with entries, whether they are switched on or not.
    // Every seat of the list must be filled, as the references are not tested for being empty.
    int Timetabled(const StudentManager::ObjectList& list) const {
        int n = 0;
        for (const auto& s : list)
            if (const auto* t = s->GetComponent<game::CharacterAI_Time>(); t && t->GetNextMoveCnt() > 0) ++n;
        return n;
    }

    game::CharacterAI_Set* day = nullptr;
    game::CharacterAI_Set* walk = nullptr;
};

TEST_F(StaggeredStartTest, ClassesStartOneAndAHalfSecondsApartAndHiddenStudentsStayOff) {
    rosterObj->SetActive(true);
    Frames(2);
    EXPECT_EQ(roster->NowClass, 11);
    EXPECT_GE(Timetabled(roster->Students1_1), 1);
    EXPECT_EQ(Timetabled(roster->Students1_2), 0);
    // Together with the two frames above this makes 95 frames, about 1.58 s. That is just past the
    // 1.51 s the first class needs, so the second class has begun and the third has not.
    Seconds(1.55f);
    EXPECT_EQ(roster->NowClass, 12);
    EXPECT_EQ(Timetabled(roster->Students1_1), 16) << "one class takes 15 shown x 0.1 s + 0.01 s";
    EXPECT_GE(Timetabled(roster->Students1_2), 1);
    EXPECT_EQ(Timetabled(roster->Students2_1), 0);
    // The total is now about 9.6 s, by which time the last class has been set up as well.
    Seconds(8);
    EXPECT_EQ(roster->NowClass, 32);
    EXPECT_EQ(Timetabled(roster->Students3_2), 16);
    EXPECT_FALSE(roster->Students1_1[14]->activeSelf()) << "hidden at Max: timetable, no activation";
    EXPECT_TRUE(roster->Students1_1[13]->activeSelf());
    const auto* t = roster->Students1_1[13]->GetComponent<game::CharacterAI_Time>();
    EXPECT_EQ(t->NowState, 0) << "08:00 is inside the homeroom window";
    EXPECT_EQ(roster->MaxCnt, world->MaxCharacter);
}

TEST_F(StaggeredStartTest, ThePlayedBodyInItsSeatGetsNoTimetable) {
    engine::GameObject* avatar = roster->Students1_1[7].get();
    // The tag marks the body the player controls. It is recognised during placement, so it has to
    // be set before the roster is activated.
    avatar->setTag("Player");
    avatar->SetActive(true);
    // An unusual position makes any placement by the roster visible, since the body would no
    // longer be at 1, 2, 3.
    avatar->transform().setPosition({1, 2, 3});
    rosterObj->SetActive(true);
    Seconds(2);
    EXPECT_EQ(avatar->GetComponent<game::CharacterAI_Time>(), nullptr);
    EXPECT_EQ(avatar->transform().position(), (engine::Vec3{1, 2, 3}));
    // The other 15 students of the class are set up as usual, so skipping the played body does not
    // stop the chain.
    EXPECT_EQ(Timetabled(roster->Students1_1), 15);
}

TEST_F(StaggeredStartTest, LowMemoryModeSetsUpNoClass) {
    world->isLowMemory = true;
    rosterObj->SetActive(true);
    // The first class needs about 1.5 s in normal mode, so after 9 s an empty timetable means that
    // set-up was skipped, not that it is still to come.
    Seconds(9);
    for (const StudentManager::ObjectList* l : {&roster->Students1_1, &roster->Students3_2})
        EXPECT_EQ(Timetabled(*l), 0);
}

// Two students with the same walk are compared. The first gets 2 walk entries plus 4 day entries,
// 6 in all; the second has a park day and keeps just the 4.
TEST_F(StaggeredStartTest, TheWalkToSchoolGoesInFrontOfTheDayButNotOnAParkDay) {
    engine::GameObject* s = roster->Students1_1[0].get();
    s->AddComponent<game::GotoSchoolAIset>()->GotoSchoolAI = engine::Ref<game::CharacterAI_Set>(walk);
    // This set has the same blocks as the ordinary day and differs in its object name alone, so
    // the name is what keeps the walk out.
    roster->AISet1_2 = Week(DaySet("Set_Yuenchi_Day"));
    engine::GameObject* parkGoer = roster->Students1_2[0].get();
    parkGoer->AddComponent<game::GotoSchoolAIset>()->GotoSchoolAI = engine::Ref<game::CharacterAI_Set>(walk);
    world->GameTime = 7 * kHour;
    rosterObj->SetActive(true);
    // Long enough for the whole first class and the first student of the second, the two that are
    // read below.
    Seconds(3);

    const auto& moves = s->GetComponent<game::CharacterAI_Time>()->GetNextMove();
    ASSERT_EQ(moves.size(), 6u);
    EXPECT_EQ(moves[0].title, "GotoSchool_Home");
    EXPECT_EQ(moves[2].title, "Homeroom");
    // The wake-up time is taken from the beginning of the walk: 07:03 is 7 * 3600 + 180 = 25380
    // seconds.
    EXPECT_FLOAT_EQ(s->GetComponent<game::CharacterAI>()->WakeupTime, 7 * kHour + 180);
    EXPECT_FLOAT_EQ(moves[1].BeginTimes->Getfloat(), 7 * kHour + 180);
    // The last walk entry is stretched from 07:40 to 08:40, so a student who is still on the way
    // during homeroom keeps walking. The first walk entry still ends at 07:40.
    EXPECT_FLOAT_EQ(moves[1].EndTimes->Getfloat(), 8 * kHour + 40 * 60) << "up to the end of the day's first block";
    EXPECT_FLOAT_EQ(moves[0].EndTimes->Getfloat(), 7 * kHour + 40 * 60) << "the other walk entries keep their block";

    const auto& park = parkGoer->GetComponent<game::CharacterAI_Time>()->GetNextMove();
    ASSERT_EQ(park.size(), 4u);
    EXPECT_EQ(park[0].title, "Homeroom");
}

// The beginning of the walk depends on how far the staggered start has come. With NowClass at 32
// it is 06:00, and with NowClass at 11 it is 07:20.
TEST_F(StaggeredStartTest, ARestartedStudentWalksFromSixAfterTheStartHasRun) {
    engine::GameObject* s = roster->Students2_1[3].get();
    s->AddComponent<game::GotoSchoolAIset>()->GotoSchoolAI = engine::Ref<game::CharacterAI_Set>(walk);
    rosterObj->SetActive(true);
    Seconds(9.5f);
    ASSERT_EQ(roster->NowClass, 32);
    // 06:30 lies within the restarted walk, which runs from 06:00 to the 07:40 beginning of
    // homeroom.
    world->GameTime = 6 * kHour + 30 * 60;
    roster->ReStartAI_School(*s);
    const auto& moves = s->GetComponent<game::CharacterAI_Time>()->GetNextMove();
    ASSERT_EQ(moves.size(), 6u);
    EXPECT_FLOAT_EQ(moves[1].BeginTimes->Getfloat(), 6 * kHour);
    EXPECT_FLOAT_EQ(moves[1].EndTimes->Getfloat(), 7 * kHour + 40 * 60) << "up to the day's first begin";
    EXPECT_TRUE(s->activeSelf());

    // The counter is put back by hand to act as if the first class were still being set up. The
    // timetable is then read again, because the restart has rebuilt its entries.
    roster->NowClass = 11;
    roster->ReStartAI_School(*s);
    EXPECT_FLOAT_EQ(s->GetComponent<game::CharacterAI_Time>()->GetNextMove()[1].BeginTimes->Getfloat(),
                    7 * kHour + 20 * 60);
}

// Puts one class in place with staggered placement turned off, so a student that becomes active in
// these tests has been woken by the queue.
class WakeUpTest : public RosterFixture {
protected:
    void SetUp() override {
        MakeRoster();
        roster->Students1_1 = FullClass(1);
        roster->AISet1_1 = Week(DaySet("Set_Mon"));
        roster->Max = 0;  // no staggered placement in the way
        rosterObj->SetActive(true);
        // The roster gets its first frame here, before a test changes the clock or queues anyone.
        Frames(1);
    }

    // Prepares a student as if it had gone to sleep, with a wake-up at 07:03. The student is
    // already switched off, and it is not queued: the test calls AddWakeUpObj once it has set the
    // clock.
    game::CharacterAI* Sleeper(engine::GameObject* go, bool respawner = true) {
        if (respawner) go->AddComponent<game::PlayerRig::CharacterRespawner>();
        auto* ai = go->GetComponent<game::CharacterAI>();
        ai->WakeupTime = 7 * kHour + 3 * 60;
        ai->WakeupPos = {5, 0, -40};
        ai->isSleepDiss = true;
        return ai;
    }
};

// The day is fixed when a character is queued. At 10:00 on day 3 the 07:03 wake-up has passed, so
// it becomes day 4; at 05:00 it is still to come and stays day 3.
TEST_F(WakeUpTest, TheWakeUpDayFollowsTheClockAtQueueing) {
    game::CharacterAI* late = Sleeper(roster->Students1_1[0].get());
    game::CharacterAI* early = Sleeper(roster->Students1_1[1].get());
    world->day = 3;
    world->GameTime = 10 * kHour;
    roster->AddWakeUpObj(*late);
    world->GameTime = 5 * kHour;
    roster->AddWakeUpObj(*early);
    EXPECT_EQ(late->WakeupDay, 4);
    EXPECT_EQ(early->WakeupDay, 3);
    game::CharacterAI* noRespawner = Sleeper(roster->Students1_1[2].get(), false);
    roster->AddWakeUpObj(*noRespawner);
    EXPECT_EQ(roster->WakeUp.size(), 2u) << "characters without a respawner are never queued";

    // One minute before the wake-up time nobody may be woken, even though the day is already right
    // for the early one.
    world->GameTime = 7 * kHour + 2 * 60;
    Seconds(1);
    EXPECT_FALSE(early->gameObject().activeSelf()) << "not before 07:03";
    // At 07:04 both are past their hour, but the late one is stored for day 4. Waking the early
    // one must leave the other in the queue.
    world->GameTime = 7 * kHour + 4 * 60;
    Seconds(1);
    EXPECT_TRUE(early->gameObject().activeSelf());
    EXPECT_FALSE(early->isSleepDiss);
    EXPECT_EQ(early->gameObject().transform().localPosition(), (engine::Vec3{5, 0, -40}));
    EXPECT_GT(early->GetComponent<game::CharacterAI_Time>()->GetNextMoveCnt(), 0) << "its school day restarts";
    EXPECT_FALSE(late->gameObject().activeSelf()) << "due only the next day";
    ASSERT_EQ(roster->WakeUp.size(), 1u);

    world->day = 4;
    // The day now matches and the hour does not, which shows that both conditions are needed.
    world->GameTime = 6 * kHour;
    Seconds(1);
    EXPECT_FALSE(late->gameObject().activeSelf());
    world->GameTime = 7 * kHour + 10 * 60;
    Seconds(1);
    EXPECT_TRUE(late->gameObject().activeSelf());
    EXPECT_TRUE(roster->WakeUp.empty());
}

// Queues on weekday 1 at 22:00 and wakes on weekday 2. The single Assembly entry shows that the
// plan is chosen at waking, since a choice made at queueing would give the four entries of the
// weekday 1 set.
TEST_F(WakeUpTest, AStudentWokenTheNextDayFollowsThatWeekdaysSet) {
    roster->AISet1_1[2] =
        engine::Ref<game::CharacterAI_Set>(Set("Set1_1_Tue", {{{7, 40, 0}, {8, 40, 0}, {"Assembly"}}}));
    game::CharacterAI* ai = Sleeper(roster->Students1_1[3].get());
    world->day = 0;
    world->week = 1;
    world->GameTime = 22 * kHour;
    roster->AddWakeUpObj(*ai);
    world->day = 1;
    world->week = 2;
    world->GameTime = 7 * kHour + 30 * 60;
    Seconds(1);
    const auto& moves = ai->GetComponent<game::CharacterAI_Time>()->GetNextMove();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].title, "Assembly");
    // The plan is loaded although no entry can start yet: the first window opens at 07:40, and -1
    // stands for no running entry.
    EXPECT_EQ(ai->GetComponent<game::CharacterAI_Time>()->NowState, -1) << "07:30 is before the set's first window";
}

// A dead sleeper has to be brought back through its respawner, not just switched on. SpawnCount
// proves which way was taken, and the position shows that the wake-up place was used.
TEST_F(WakeUpTest, ADeadCharacterIsRespawnedAtItsWakeUpPlace) {
    engine::GameObject* body = roster->Students1_1[4].get();
    game::CharacterAI* ai = Sleeper(body);
    auto* health = body->AddComponent<game::PlayerRig::Health>();
    // Health has its first frame before the values are zeroed, so its start-up cannot undo the
    // zeros.
    Frames(1);
    health->m_CurrentHealth = 0;
    health->m_CurrentShield = 0;
    world->GameTime = 5 * kHour;
    roster->AddWakeUpObj(*ai);
    world->GameTime = 8 * kHour;
    Seconds(1);
    EXPECT_EQ(body->GetComponent<game::PlayerRig::CharacterRespawner>()->SpawnCount, 1);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_EQ(body->transform().position(), (engine::Vec3{5, 0, -40}));
}

// The destroyed character is queued ahead of a living one, so the test covers both dropping the
// dead entry and carrying on to the next.
TEST_F(WakeUpTest, ADestroyedCharacterIsDroppedWithoutBeingRead) {
    game::CharacterAI* gone = Sleeper(roster->Students1_1[0].get());
    game::CharacterAI* next = Sleeper(roster->Students1_1[1].get());
    world->GameTime = 5 * kHour;
    roster->AddWakeUpObj(*gone);
    roster->AddWakeUpObj(*next);
    // From here on the pointer named gone must not be used, and the test does not touch it again.
    // The queue has to notice by itself that the character no longer exists.
    engine_.Destroy(&gone->gameObject());
    world->GameTime = 9 * kHour;
    Seconds(1);
    EXPECT_TRUE(roster->WakeUp.empty());
    EXPECT_TRUE(next->gameObject().activeSelf());
}

}  // namespace
