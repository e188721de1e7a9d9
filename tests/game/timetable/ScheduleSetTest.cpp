// Schedule sets: flattening into fresh entries that share the set's times, day masks, lines and scene
// objects; the teachers' lectern remap; class tags; and sets authored in a scene file.
#include "game/npc/AI_MovePointManager.h"
#include "tests/game/timetable/TimetableFixture.h"

namespace timetable_test {
namespace {

// Builds schedule sets from small authored timetables and checks what GetNextMove makes of them. A
// set holds blocks, each pairing a source timetable with a begin and an end, and flattening turns
// them into one list of entries for an NPC. Some data stays shared with the source or the block
// and some is copied, so many checks compare handles rather than contents. Tests of the lectern
// remap call Lecterns first, since the remap looks up its points there.
class ScheduleSetTest : public TimetableFixture {
protected:
    // An authored timetable (the source of a block) on its own object.
    game::CharacterAI_Time* Source(const std::string& name, std::vector<NextMove> moves) {
        auto* source = engine_.CreateGameObject(name)->AddComponent<game::CharacterAI_Time>();
        source->nextMove = std::move(moves);
        return source;
    }

    game::CharacterAI_Set* Set(const std::string& name) {
        return engine_.CreateGameObject(name)->AddComponent<game::CharacterAI_Set>();
    }

    // Begin and end get a shared object each. The handles stay in the block, so a test can check
    // that flattened entries point to the very same objects.
    static game::TimetableBlock Block(game::CharacterAI_Time* source, Times begin, Times end) {
        game::TimetableBlock block;
        block.AItime = source;
        block.BeginTimeE = game::SharedData<Times>::Make(begin);
        block.EndTimeE = game::SharedData<Times>::Make(end);
        return block;
    }

    // The move-point manager with lectern points for every class: "<table>_<grade>_<class>".
    game::AI_MovePointManager* Lecterns() {
        auto* points = engine_.CreateGameObject("AI_MovePointManager")->AddComponent<game::AI_MovePointManager>();
        // Grade and class index the tables directly and count from 1, so row 0 and slot 0 stay
        // empty. Class 21 is grade 2, class 1, and its point in the first table is named "C21".
        auto fill = [this](std::vector<game::AI_MovePointManager::Kyodan>& table, const std::string& name) {
            table.resize(4);
            for (int g = 1; g <= 3; ++g) {
                table[g].trm.resize(3);
                for (int c = 1; c <= 2; ++c)
                    table[g].trm[c] = Point(name + std::to_string(g) + std::to_string(c), {float(g), 0, float(c)});
            }
        };
        fill(points->KyodanPosC, "C");
        fill(points->KyodanPosL, "L");
        fill(points->KyodanPosR, "R");
        fill(points->KyodanPosRotate, "Rot");
        // KyodanReplace is static and is handed no manager, so this one has to be up and running
        // before a test calls it.
        engine_.StepFrames(1);
        return points;
    }
};

TEST_F(ScheduleSetTest, FlatteningMakesFreshEntriesThatShareTimesMasksLinesAndObjects) {
    engine::Transform* p0 = Point("P0", {1, 0, 0});
    // The entry's own window is the first second of the day, so it cannot be mistaken for the
    // block's 8:00 to 9:00.
    NextMove a = Entry("A", {0, 0, 0}, {0, 0, 1});
    // Both run flags start out true in the source, so the checks below prove that flattening
    // clears them while Speed is carried over.
    a.Run_______________________ = true;
    a.Complited = true;
    a.PatrolPoint = Points({p0});
    a.Chatstrs = game::SharedData<std::vector<std::string>>::Make({"Hi"});
    a.SceneObjects = game::SharedData<NextMove::ObjectList>::Make({engine::Ref<engine::GameObject>(npc)});
    a.week = game::SharedData<game::TimetableWeek>::Make({});
    a.Speed = 0.9f;
    auto* morning = Source("Morning", {a, Entry("B", {0, 0, 0}, {0, 0, 1})});
    auto* set = Set("Class1_1_Mon");
    set->AItime = {Block(morning, {8, 0, 0}, {9, 0, 0})};

    auto moves = set->GetNextMove();
    ASSERT_EQ(moves.size(), 2u);
    const NextMove& e = moves[0];
    EXPECT_EQ(e.title, "A");
    EXPECT_FLOAT_EQ(e.Speed, 0.9f);
    EXPECT_FALSE(e.Run_______________________);
    EXPECT_FALSE(e.Complited);
    EXPECT_TRUE(e.BeginTimes == set->AItime[0].BeginTimeE);  // the block's window, not the entry's own
    EXPECT_TRUE(e.EndTimes == set->AItime[0].EndTimeE);
    EXPECT_TRUE(moves[1].BeginTimes == set->AItime[0].BeginTimeE);
    // Equality here means the same shared object, not equal contents: the patrol lists below hold
    // the same point and still compare unequal.
    EXPECT_TRUE(e.week == morning->nextMove[0].week);
    EXPECT_TRUE(e.Chatstrs == morning->nextMove[0].Chatstrs);
    EXPECT_TRUE(e.SceneObjects == morning->nextMove[0].SceneObjects);
    EXPECT_FALSE(e.PatrolPoint == morning->nextMove[0].PatrolPoint);  // a fresh list of the same points
    ASSERT_EQ(e.PatrolPoint->size(), 1u);
    EXPECT_EQ((*e.PatrolPoint)[0].get(), p0);

    (*moves[0].PatrolPoint)[0] = nullptr;  // changing one NPC's copy leaves the authored entry alone
    EXPECT_EQ((*morning->nextMove[0].PatrolPoint)[0].get(), p0);
    // Flattening again starts from the authored entry, so the change made to the first result does
    // not come back.
    auto again = set->GetNextMove();
    EXPECT_EQ((*again[0].PatrolPoint)[0].get(), p0);
}

// A skipped block is not dropped: its entry is returned with Skip set, and the mark is also
// written into the source timetable. The block without a timetable ends the walk, so "B" is never
// reached and one entry remains.
TEST_F(ScheduleSetTest, SkippedBlockMarksItsSourceEntriesAndBlocksStopAtTheFirstWithoutTimetable) {
    auto* first = Source("First", {Entry("A", {0, 0, 0}, {0, 0, 1})});
    auto* second = Source("Second", {Entry("B", {0, 0, 0}, {0, 0, 1})});
    auto* set = Set("Day");
    game::TimetableBlock skipped = Block(first, {8, 0, 0}, {9, 0, 0});
    skipped.Skip = true;
    game::TimetableBlock empty;
    set->AItime = {skipped, empty, Block(second, {9, 0, 0}, {10, 0, 0})};
    auto moves = set->GetNextMove();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(moves[0].Skip);
    EXPECT_TRUE(first->nextMove[0].Skip);
}

TEST_F(ScheduleSetTest, BlockWhoseBeginAndEndAreOneObjectStillGivesItsEntriesThatWindow) {
    auto* source = Source("Src", {Entry("A", {0, 0, 0}, {0, 0, 1})});
    auto* set = Set("Day");
    game::TimetableBlock block;
    block.AItime = source;
    block.BeginTimeE = game::SharedData<Times>::Make({8, 0, 0});
    // Both handles name one object, so the window runs from 8:00 to 8:00. The end is exclusive, so
    // not even 8:00 itself falls inside, though the entry still counts as having a window.
    block.EndTimeE = block.BeginTimeE;
    set->AItime = {block};
    auto moves = set->GetNextMove();
    ASSERT_TRUE(moves[0].HasWindow());
    EXPECT_FALSE(moves[0].WindowHolds(Seconds(8, 0)));

    set->AItime[0].EndTimeE = {};  // a block without its end: reported, and the window is empty
    moves = set->GetNextMove();
    EXPECT_TRUE(moves[0].HasWindow());
    EXPECT_TRUE(LogHas("block 0 has no window"));
}

TEST_F(ScheduleSetTest, BeginTimeMovedEarlierInPlaceIsSeenByEntriesAlreadyFlattened) {
    auto* source = Source("Src", {Entry("A", {0, 0, 0}, {0, 0, 1})});
    auto* set = Set("Day");
    set->AItime = {Block(source, {8, 0, 0}, {9, 0, 0})};
    auto moves = set->GetNextMove();
    // The call moves the shared begin time one second back and returns it. From 8:00:00 it becomes
    // hour 8, minute -1, second 59, which is 28800 - 60 + 59 = 28799 seconds. Code that reads the
    // fields one by one must therefore expect a negative minute, while Getfloat still gives the
    // right time.
    auto begin = set->GetBeginTimeM(0);
    EXPECT_EQ(begin->Hour, 8);
    EXPECT_EQ(begin->Minute, -1);  // the borrow goes to the minutes only
    EXPECT_EQ(begin->Second, 59);
    // This entry was flattened before the move and sees it because it holds the same time object
    // as the block.
    EXPECT_FLOAT_EQ(moves[0].BeginTimes->Getfloat(), Seconds(8, 0) - 1);
    EXPECT_TRUE(set->GetEndTime(0) == set->AItime[0].EndTimeE);
    // An index past the last block or below zero gives an empty handle.
    EXPECT_FALSE(set->GetBeginTime(3));
    EXPECT_FALSE(set->GetBeginTimeM(-1));
}

// At 8:15 the entry's own one-second window is long over, so the step can start it only through
// the window taken from the block.
TEST_F(ScheduleSetTest, FlattenedSetRunsOnAnNpc) {
    auto* source = Source("Src", {Entry("Homeroom", {0, 0, 0}, {0, 0, 1})});
    auto* set = Set("Day");
    set->AItime = {Block(source, {8, 0, 0}, {9, 0, 0})};
    table->SetNextMove(set->GetNextMove());
    Clock(8, 15);
    EXPECT_TRUE(table->Next(false));
    EXPECT_EQ(ai->AItitle, "Homeroom");
}

// The result is grade times ten plus class, and 0 means no class was found. In "a2_2_1_1" the tag
// 2_2 comes first in the text, yet the answer is 11, so the earliest tag does not win. In
// "1_1a1_1" the tag at the very start spoils the match, and the later copy does not make up for
// it.
TEST(ClassRoomNumTest, ClassTagsCountOnlyAfterTheFirstCharacter) {
    const std::pair<const char*, int> cases[] = {{"1_1Goto", 0}, {"Goto_1_1", 11}, {"Goto_1_2", 12}, {"Goto_2_1", 21},
                                                 {"x2_2", 22},   {"Room3_1", 31},  {"Teach3_2", 32}, {"", 0},
                                                 {"Goto", 0},    {"a2_2_1_1", 11}, {"1_1a1_1", 0}};
    for (const auto& [text, num] : cases) EXPECT_EQ(game::CharacterAI_Set::GetClassRoomNum(text), num) << text;
}

TEST_F(ScheduleSetTest, LecternPointsByNameAndClass) {
    Lecterns();
    struct Case {
        const char* name;
        int num;
        const char* expected;  // null: the point itself
    };
    // The last five cases fall back for different reasons: a lectern name without a side, class 3
    // without a slot, grade 4 without a row, no class at all, and a name that is no lectern.
    const Case cases[] = {{"KyodanC", 21, "C21"},         {"KyodanL", 12, "L12"},  {"KyodanR", 32, "R32"},
                          {"Rotate_Kyodan", 11, "Rot11"}, {"Kyodan", 11, nullptr}, {"KyodanC", 13, nullptr},
                          {"KyodanC", 41, nullptr},       {"KyodanC", 0, nullptr}, {"Desk", 21, nullptr}};
    for (const Case& c : cases) {
        engine::Transform* authored = Point(c.name, {0, 0, 0});
        engine::Transform* got = game::CharacterAI_Set::KyodanReplace(authored, c.num);
        if (c.expected) {
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got->name(), c.expected) << c.name << " " << c.num;
        } else {
            // The fallback returns the same transform that was passed in, not a copy.
            EXPECT_EQ(got, authored) << c.name << " " << c.num;
        }
    }
}

TEST_F(ScheduleSetTest, MissingLecternRowKeepsTheAuthoredPointWithALogLine) {
    auto* points = engine_.CreateGameObject("AI_MovePointManager")->AddComponent<game::AI_MovePointManager>();
    // Row 1 exists but has no slots, and row 2 does not exist. Class 11 meets the first gap and
    // class 21 the second, and both must be caught before indexing.
    points->KyodanPosC.resize(2);  // grade 1 only, without class slots
    engine_.StepFrames(1);
    engine::Transform* authored = Point("KyodanC", {0, 0, 0});
    EXPECT_EQ(game::CharacterAI_Set::KyodanReplace(authored, 11), authored);
    EXPECT_EQ(game::CharacterAI_Set::KyodanReplace(authored, 21), authored);
    EXPECT_TRUE(LogHas("no lectern point"));
}

// The title "Goto_2_1" just before the lesson gives class 21, and "KyodanC" with 21 becomes "C21".
// The lesson is entry 1 of its source but entry 2 of the flat list, because the Staffroom entry
// comes first.
TEST_F(ScheduleSetTest, TeacherLessonAfterGotoTakesTheCentreLecternOfThatClass) {
    Lecterns();
    NextMove go = Entry("Goto_2_1", {0, 0, 0}, {0, 0, 1}, MoveMode::Goto);
    go.PatrolPoint = Points({Point("Corridor", {0, 0, 0})});
    NextMove teach = Entry("Begin_Teach", {0, 0, 0}, {0, 0, 1});
    teach.StartPoint = Point("KyodanC", {0, 0, 0});
    auto* first = Source("Morning", {Entry("Staffroom", {0, 0, 0}, {0, 0, 1})});
    auto* second = Source("Period1", {go, teach});
    auto* set = Set("Sensei_Kokugo_Mon");
    set->AItime = {Block(first, {7, 0, 0}, {8, 0, 0}), Block(second, {8, 0, 0}, {9, 0, 0})};
    auto moves = set->GetNextMove();
    ASSERT_EQ(moves.size(), 3u);
    ASSERT_TRUE(moves[2].StartPoint);
    EXPECT_EQ(moves[2].StartPoint->name(), "C21");
    EXPECT_EQ(second->nextMove[1].StartPoint->name(),
              "KyodanC");  // the authored entry keeps its point
}

TEST_F(ScheduleSetTest, TeacherLessonTakesItsClassFromThePreviousEntrysSecondPatrolPointOrBlock) {
    Lecterns();
    NextMove walk = Entry("Walk", {0, 0, 0}, {0, 0, 1}, MoveMode::Goto);
    // Neither the title "Walk" nor the first point carries a class tag, so the 32 can only come
    // from "Door3_2".
    walk.PatrolPoint = Points({Point("Stairs", {0, 0, 0}), Point("Door3_2", {0, 0, 0})});
    NextMove teach = Entry("Begin_Teach", {0, 0, 0}, {0, 0, 1});
    teach.Agent_Target = Point("KyodanL", {0, 0, 0});
    // The remap also covers the agent target and each patrol point. "A_KyodanR" shows that the
    // lectern name may sit inside a longer one, while "Board" is left alone.
    teach.PatrolPoint = Points({Point("A_KyodanR", {0, 0, 0}), Point("Board", {0, 0, 0})});
    auto* set = Set("Sensei_Rika");
    set->AItime = {Block(Source("Lesson", {walk, teach}), {8, 0, 0}, {9, 0, 0})};
    auto moves = set->GetNextMove();
    EXPECT_EQ(moves[1].Agent_Target->name(), "L32");
    EXPECT_EQ((*moves[1].PatrolPoint)[0]->name(), "R32");
    EXPECT_EQ((*moves[1].PatrolPoint)[1]->name(), "Board");

    NextMove lone = Entry("Begin_Teach", {0, 0, 0}, {0, 0, 1});
    lone.StartPoint = Point("KyodanC", {0, 0, 0});
    // The lesson opens its block, and the entry before it has no tag and no patrol points. That
    // leaves the source object's name, "Goto_1_2_Room", which gives class 12.
    set->AItime = {Block(Source("Goto_1_2_Room", {Entry("Wait", {0, 0, 0}, {0, 0, 1})}), {7, 0, 0}, {8, 0, 0}),
                   Block(Source("Lesson", {lone}), {8, 0, 0}, {9, 0, 0})};
    moves = set->GetNextMove();
    EXPECT_EQ(moves[1].StartPoint->name(),
              "C12");  // from the previous block's timetable name
}

TEST_F(ScheduleSetTest, LessonWithoutAClassOrOutsideATeachersSetKeepsItsPoints) {
    Lecterns();
    NextMove teach = Entry("Begin_Teach", {0, 0, 0}, {0, 0, 1});
    teach.StartPoint = Point("KyodanC", {0, 0, 0});
    auto* set = Set("Sensei_Eigo");
    // Nothing comes before the lesson, so no class can be found and the point stays as authored.
    set->AItime = {Block(Source("Lesson", {teach}), {8, 0, 0}, {9, 0, 0})};
    EXPECT_EQ(set->GetNextMove()[0].StartPoint->name(), "KyodanC");

    NextMove go = Entry("Goto_2_1", {0, 0, 0}, {0, 0, 1});
    // The same pair of entries would give class 21 in a teacher's set. The set's name does not
    // mark it as a teacher's, so no remap takes place.
    auto* student = Set("Class2_1_Mon");
    student->AItime = {Block(Source("Lesson", {go, teach}), {8, 0, 0}, {9, 0, 0})};
    EXPECT_EQ(student->GetNextMove()[1].StartPoint->name(), "KyodanC");
}

// The block names its source timetable by object name, and the flattened entries end up in the
// CharacterAI_Time on the set's own object. That table is authored empty, so its two entries can
// only come from the set.
TEST_F(ScheduleSetTest, SetAndTimetablesAuthoredInASceneFileFlattenOnStart) {
    const char* scene = R"({"objects": [
      {"name": "P0", "position": [4, 0, 0]},
      {"name": "Period1_1_1", "components": [{"type": "CharacterAI_Time", "nextMove": [
          {"title": "Go_Classroom", "MoveMode": "Goto", "Patrol": true, "PatrolPoint": ["P0"],
           "Chatstrs": ["Morning!"], "week": {"Sun": true}},
          {"title": "SitMySeat", "MoveMode": "SitMySeat", "CompliteNext": false}]}]},
      {"name": "Taro", "components": [
          {"type": "CharacterAI"},
          {"type": "CharacterAI_Time"},
          {"type": "CharacterAI_Set", "title": "Monday", "AItime": [
              {"BeginTimeE": {"Hour": 8, "Minute": 0, "Second": 0}, "EndTimeE": {"Hour": 8, "Minute": 30},
               "AItime": "Period1_1_1"}]}]}]})";
    ASSERT_NE(engine_.scenes().LoadFromText(scene, "TimetableScene"), nullptr);
    // One frame is enough for the set to start and fill the table.
    engine_.StepFrames(1);
    auto* taro = engine::GameObject::Find("Taro")->GetComponent<game::CharacterAI_Time>();
    ASSERT_NE(taro, nullptr);
    ASSERT_EQ(taro->GetNextMoveCnt(), 2);
    const NextMove& first = taro->nextMove[0];
    EXPECT_EQ(first.title, "Go_Classroom");
    EXPECT_FLOAT_EQ(first.BeginTimes->Getfloat(), Seconds(8, 0));
    // The scene leaves out the end's seconds, which then count as 0: 8:30:00 is 30600 seconds.
    EXPECT_FLOAT_EQ(first.EndTimes->Getfloat(), Seconds(8, 30));
    EXPECT_TRUE(first.week->Sun);
    // The scene sets Sunday alone, so a weekday left out of the mask stays on.
    EXPECT_TRUE(first.week->Mon);
    EXPECT_EQ((*first.Chatstrs)[0], "Morning!");
    EXPECT_FALSE(taro->nextMove[1].CompliteNext);
    EXPECT_EQ(taro->nextMove[1].MoveMode, MoveMode::SitMySeat);
    EXPECT_FALSE(LogHas("has no window"));
}

}  // namespace
}  // namespace timetable_test
