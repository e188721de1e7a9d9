// The timetable step runs on every NPC's think tick: once a day has warmed it up, keeping and
// starting entries allocates nothing.
#include "support/CountingAllocator.h"
#include "tests/game/timetable/TimetableFixture.h"

namespace timetable_test {
namespace {

// Runs the same simulated day twice and counts the allocations of the second run. The first run
// lets strings and buffers grow to their working size.
class TimetableAllocationTest : public TimetableFixture {};

TEST_F(TimetableAllocationTest, ADayOfStepsAfterTheFirstAllocatesNothing) {
    engine::Transform* gate = Point("Gate", {1, 0, 1});
    engine::Transform* door = Point("ClassDoor", {20, 0, 5});
    // The title is too long for the small-string buffer of common standard libraries, so taking it
    // over needs heap space at least once.
    NextMove walk = Entry("GotoSchool_with_a_long_title", {7, 0, 0}, {8, 0, 0}, MoveMode::Goto);
    walk.Patrol = true;
    walk.PatrolPoint = Points({gate, door});
    walk.Chatstrs = game::SharedData<std::vector<std::string>>::Make({"Late again!"});
    NextMove lesson = Entry("Lesson_in_the_classroom_Classroom", {8, 0, 0}, {12, 0, 0});
    lesson.CompliteNext = false;
    NextMove skipped = Entry("Club_Ongaku", {12, 0, 0}, {13, 0, 0});
    skipped.Skip = true;
    table->SetNextMove({walk, lesson, skipped, Entry("Home", {13, 0, 0}, {23, 0, 0}, MoveMode::GotoHome)});

    auto day = [this] {
        table->ResetState();
        // The mark is set again so that both days take the same path.
        table->nextMove[2].Skip = true;
        for (int minute = 6 * 60; minute < 24 * 60; minute += 7) {
            sm->GameTime = static_cast<float>(minute * 60);
            table->Next(minute % 140 == 0);
            if (minute % 90 == 0) table->SetComplete();
        }
    };
    day();
    const long before = kvtest::g_allocations.load();
    day();
    EXPECT_EQ(kvtest::g_allocations.load() - before, 0);
    // The last step is at 23:58, after Home has ended at 23:00, and the state still points to it.
    EXPECT_EQ(table->NowState, 3);
}

}  // namespace
}  // namespace timetable_test
