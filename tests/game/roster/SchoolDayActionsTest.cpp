// The actions that move a student through the school day: loading the class's day set, the club's
// set after school (or the way home without a club), and going to sleep out of the scene until the
// roster wakes the student again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RosterFixture.h"
#include "engine/core/Transform.h"
#include "game/character/SitObject.h"
#include "game/character/rig/CharacterRespawner.h"

namespace roster_test {
namespace {

using Action = game::CharacterAI::ActionMode;
using Club = game::CharacterStatus::Club;
constexpr float kHour = 3600;

// The roster here has a day set for class 1-1 and a set for the book club, and no others. Students
// are made one at a time by the tests and are not entered in the roster's class lists.
class SchoolDayActions : public RosterFixture {
protected:
    void SetUp() override {
        MakeRoster();
        roster->AISet1_1 = Week(DaySet("Set1_1_Mon"));
        // The window opens at 12:30 and closes at 18:00, so the club entry is already running at
        // the 15:10 used by the after-school test.
        roster->AISet_Club_Book =
            engine::Ref<game::CharacterAI_Set>(Set("ClubBook", {{{12, 30, 0}, {18, 0, 0}, {"Club_Book"}}}));
        roster->Max = 0;  // no staggered placement in the way
        rosterObj->SetActive(true);
    }

    // An active student of class 1-1 whose timetable holds the given entries, all in one window.
    game::CharacterAI* StudentWith(int id, std::vector<game::CharacterAI_Time::NextMove> entries, const Times& begin,
                                   const Times& end) {
        engine::GameObject* go = Student(id);
        auto* timetable = go->AddComponent<game::CharacterAI_Time>();
        // Activated once the timetable component is on the object, so that the character does not
        // start up without one.
        go->SetActive(true);
        auto* ai = go->GetComponent<game::CharacterAI>();
        // The character and its timetable refer to each other: the action goes through the first
        // link to change the plan, and the timetable uses the second to start an entry on the
        // character.
        ai->m_CharacterAI_Time = timetable;
        timetable->m_CharaAI = ai;
        timetable->SetNextMove(std::move(entries));
        timetable->SetTime(begin, end);
        return ai;
    }

    // An entry without an action is an idle one. With an action, the move mode has to be Action as
    // well, so the two fields are set together.
    static game::CharacterAI_Time::NextMove Entry(const std::string& title, Action action = Action::None) {
        game::CharacterAI_Time::NextMove e;
        e.title = title;
        e.MoveMode = action == Action::None ? game::CharacterAI::MoveMode::Idle : game::CharacterAI::MoveMode::Action;
        e.actionMode = action;
        return e;
    }

    static game::CharacterAI_Time& TimetableOf(game::CharacterAI& ai) { return *ai.m_CharacterAI_Time.get(); }

    static std::vector<std::string> Titles(game::CharacterAI& ai) {
        std::vector<std::string> titles;
        for (const auto& e : TimetableOf(ai).GetNextMove()) titles.push_back(e.title);
        return titles;
    }
};

TEST_F(SchoolDayActions, GetSchoolLoadsTheClassDaySetAndStartsTheEntryTheClockHolds) {
    world->GameTime = 9 * kHour;
    game::CharacterAI* ai = StudentWith(5, {Entry("GotoSchool", Action::GetSchool)}, {8, 0, 0}, {9, 30, 0});
    // Starts the first entry, which puts its action on the character. The assertion guards the
    // rest of the test, since ActionCheck is then given that mode.
    TimetableOf(*ai).Next(false);
    ASSERT_EQ(ai->isActionMode, Action::GetSchool);
    // Leftovers of an earlier walk are planted here. Loading a new plan has to clear them to -1,
    // false and false, or the new entry would begin with the old entry's progress.
    ai->isPatroled = 2;
    ai->PatrolEnd = true;
    ai->MoveComplite = true;

    ai->ActionCheck(ai->isActionMode, true);
    EXPECT_EQ(Titles(*ai), (std::vector<std::string>{"Homeroom", "Lesson1", "Lesson2", "GoHome"}));
    // The homeroom window ended at 08:40. Lesson1 and Lesson2 share 08:40 to 12:30, and the first
    // of the two, index 1, is taken.
    EXPECT_EQ(TimetableOf(*ai).NowState, 1) << "09:00 is in the lessons' window";
    EXPECT_EQ(ai->AItitle, "Lesson1");
    EXPECT_EQ(ai->isActionMode, Action::None);
    EXPECT_EQ(ai->isPatroled, -1);
    EXPECT_FALSE(ai->PatrolEnd);
    EXPECT_FALSE(ai->MoveComplite);
}

// ID 120 is outside 1 to 96 and so has no class to take a day set from. The action must still end,
// or the character would be stuck on it, so the plan stays and moves from Errand to Shop.
TEST_F(SchoolDayActions, GetSchoolForACharacterWithoutADaySetKeepsItsTimetable) {
    world->GameTime = 9 * kHour;
    game::CharacterAI* ai =
        StudentWith(120, {Entry("Errand", Action::GetSchool), Entry("Shop")}, {8, 0, 0}, {10, 0, 0});
    TimetableOf(*ai).Next(false);
    ai->ActionCheck(ai->isActionMode, true);
    EXPECT_EQ(Titles(*ai), (std::vector<std::string>{"Errand", "Shop"}));
    EXPECT_EQ(ai->isActionMode, Action::None);
    EXPECT_EQ(ai->AItitle, "Shop") << "the entry that asked ends, and the next one runs";
    EXPECT_GE(LogLines(engine::LogLevel::Warning, "no school day set"), 1u);
}

TEST_F(SchoolDayActions, GetAfterSchoolGoesOnHomeWithoutAClubAndLoadsTheClubSetWithOne) {
    struct Case {
        Club club;
        std::vector<std::string> titles;
        int nowState;
        const char* running;
    };
    // Without a club the two original entries stay and index 1 runs. With the book club the plan
    // is replaced by a single entry, so the index goes back to 0.
    const Case cases[] = {
        {Club::None, {"AfterSchool_Classroom", "AfterSchool_GoHome"}, 1, "AfterSchool_GoHome"},
        {Club::Book, {"Club_Book"}, 0, "Club_Book"},
    };
    // 15:10 is inside both the student's own window of 15:00 to 18:00 and the club set's window,
    // so either outcome has an entry that can run.
    world->GameTime = 15 * kHour + 600;
    int id = 1;
    for (const Case& c : cases) {
        game::CharacterAI* ai =
            StudentWith(id++, {Entry("AfterSchool_Classroom", Action::GetAfterSchool), Entry("AfterSchool_GoHome")},
                        {15, 0, 0}, {18, 0, 0});
        // The club is set before the action runs, because the choice between the two plans is made
        // inside ActionCheck.
        ai->m_CharacterStatus->JoinedClub = c.club;
        TimetableOf(*ai).Next(false);
        ASSERT_EQ(ai->isActionMode, Action::GetAfterSchool);

        ai->ActionCheck(ai->isActionMode, true);
        EXPECT_EQ(Titles(*ai), c.titles) << static_cast<int>(c.club);
        EXPECT_EQ(TimetableOf(*ai).NowState, c.nowState) << static_cast<int>(c.club);
        EXPECT_EQ(ai->AItitle, c.running);
        EXPECT_EQ(ai->isActionMode, Action::None);
    }
}

TEST_F(SchoolDayActions, SleepDissTakesTheBagLeavesTheSceneAndComesBackAtTheWakeUpTime) {
    world->day = 2;
    world->GameTime = 19 * kHour;
    game::CharacterAI* ai = StudentWith(6, {Entry("GoHome", Action::SleepDiss)}, {18, 0, 0}, {22, 0, 0});
    // The respawner is a condition for the wake-up queue: the roster does not queue a character
    // without one, and the queue checks below would fail.
    ai->gameObject().AddComponent<game::PlayerRig::CharacterRespawner>();
    ai->WakeupTime = 7 * kHour;
    ai->m_MySeat = engine_.CreateGameObject("Seat")->AddComponent<game::SitObject>();
    engine::Transform* bag = &engine_.CreateGameObject("Bag")->transform();
    engine::Transform* chest = &engine_.CreateGameObject("Chest")->transform();
    ai->KabanTrm = bag;
    ai->CharacterChestT = chest;
    TimetableOf(*ai).Next(false);
    ASSERT_EQ(ai->isActionMode, Action::SleepDiss);

    // Marking the entry done, hanging the bag on the chest, queueing for the morning and switching
    // the object off all happen within this one call, as no frame is run before the checks.
    ai->ActionCheck(ai->isActionMode, true);
    EXPECT_TRUE(ai->isSleepDiss);
    EXPECT_EQ(ai->isActionMode, Action::None);
    EXPECT_FALSE(ai->gameObject().activeSelf());
    EXPECT_TRUE(TimetableOf(*ai).GetNextMove()[0].Complited) << "the entry that sent it away is done";
    EXPECT_EQ(bag->parent(), chest);
    // The offset is read relative to the chest, so these numbers hold wherever the character
    // happens to stand.
    const engine::Vec3 at = bag->localPosition();
    EXPECT_NEAR(at.x, 0.3223f, 1e-4f);
    EXPECT_NEAR(at.y, -0.3544f, 1e-4f);
    EXPECT_NEAR(at.z, -0.259f, 1e-4f);
    ASSERT_EQ(roster->WakeUp.size(), 1u);
    EXPECT_EQ(ai->WakeupDay, 3) << "19:00 is past 07:00: woken tomorrow";

    // Day 3 at 07:01 meets both the stored day and the 07:00 wake-up time. The second of frames
    // gives the roster time to look at its queue.
    world->day = 3;
    world->GameTime = 7 * kHour + 60;
    Seconds(1);
    EXPECT_TRUE(ai->gameObject().activeSelf());
    EXPECT_FALSE(ai->isSleepDiss);
    EXPECT_TRUE(roster->WakeUp.empty());
}

// Two bodies stand for one student here. The sports body passes the action on and switches itself
// off, while the uniform body merely receives it: its own ActionCheck is not run in this test, so
// nobody is queued yet.
TEST_F(SchoolDayActions, SleepDissInSportsClothesHandsTheSleepToTheUniformBody) {
    world->GameTime = 19 * kHour;
    game::CharacterAI* uniform = StudentWith(7, {Entry("Club")}, {15, 0, 0}, {18, 0, 0});
    game::CharacterAI* sports = StudentWith(8, {Entry("GoHome", Action::SleepDiss)}, {18, 0, 0}, {22, 0, 0});
    sports->gameObject().AddComponent<game::PlayerRig::CharacterRespawner>();
    sports->isClothChanged = true;
    // This link is how the sports body finds the one it must hand the action to.
    sports->RestoreCloth = &uniform->gameObject();
    uniform->isClothChanged = true;

    // The action is passed in directly, since the timetable was not started with Next and the
    // character's own mode has not been set from the entry.
    sports->ActionCheck(Action::SleepDiss, true);
    EXPECT_EQ(uniform->isActionMode, Action::SleepDiss);
    EXPECT_FALSE(uniform->isClothChanged);
    EXPECT_TRUE(sports->isClothChanged) << "no outfit service put the uniform back";
    EXPECT_EQ(sports->isActionMode, Action::None);
    EXPECT_FALSE(sports->gameObject().activeSelf());
    EXPECT_FALSE(sports->isSleepDiss) << "the uniform body is the one that sleeps";
    EXPECT_TRUE(roster->WakeUp.empty());
}

}  // namespace
}  // namespace roster_test
