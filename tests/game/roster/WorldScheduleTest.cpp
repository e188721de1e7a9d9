// The school day as the world scene holds it: every character has a body, a record and a timetable;
// each class has a set for every weekday whose entries all have windows; Sundays are park days; the
// clubs and the way home have sets; no teacher is in two class rooms at once, each teacher walks to the
// front of the class it goes to and gives its own lesson at that class's lectern.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/character/CharacterStatus.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/CharacterAI_Set.h"
#include "game/npc/CharacterAI_Time.h"
#include "game/npc/GotoSchoolAIset.h"
#include "game/npc/StudentManager.h"

namespace {

using game::StudentManager;

// Loads the wkarstvale scene once for the whole suite and checks the rosters and timetables found
// in it. SetUpTestSuite builds the engine, loads the scene and keeps the text of the log entries
// that are not at Info level. Before each test SetUp stops on a failed load and fetches the roster
// and the world manager, through which the tests reach characters and sets. The engine is shared,
// so a test that changed the scene would change it for the tests after it; these just read.
class WorldScheduleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Clearing has to come before the load, so that the entries gathered below belong to this
        // engine start and scene load and not to suites that ran earlier in the process.
        engine::Log::ClearRecent();
        engine_ = std::make_unique<engine::Engine>();
        loaded_ = engine_->scenes().LoadNow("wkarstvale") != nullptr;
        for (const auto& e : engine::Log::Recent())
            if (e.level != engine::LogLevel::Info) loadProblems_.push_back(e.text);
    }
    // Destroys the engine when the suite ends instead of at process exit. The roster and world
    // pointers a test took from the scene must not be used after this.
    static void TearDownTestSuite() { engine_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(loaded_);
        roster = StudentManager::Instance();
        world = game::SystemManager::Instance();
        ASSERT_NE(roster, nullptr);
        ASSERT_NE(world, nullptr);
    }

    // Returns addresses, not copies: the lists stay owned by the roster, and the pointers are good
    // only as long as it lives.
    std::vector<StudentManager::ObjectList*> Classes() const {
        return {&roster->Students1_1, &roster->Students1_2, &roster->Students2_1,
                &roster->Students2_2, &roster->Students3_1, &roster->Students3_2};
    }

    static inline std::unique_ptr<engine::Engine> engine_;
    static inline bool loaded_ = false;
    static inline std::vector<std::string> loadProblems_;
    StudentManager* roster = nullptr;
    game::SystemManager* world = nullptr;
};

TEST_F(WorldScheduleTest, TheScheduleObjectsLoadWithoutWarnings) {
    for (const std::string& line : loadProblems_) {
        // Other load problems are let through; a line fails the test when it mentions Schedules or
        // Roster.
        const bool ours = line.find("Schedules") != std::string::npos || line.find("Roster") != std::string::npos;
        EXPECT_FALSE(ours) << line;
    }
}

TEST_F(WorldScheduleTest, EveryCharacterHasABodyARecordAndATimetable) {
    std::vector<game::CharacterStatus*> records;
    engine_->FindObjectsOfType(records, true);
    std::set<int> ids;
    for (const game::CharacterStatus* s : records) {
        if (s->ID < 1) continue;
        EXPECT_TRUE(ids.insert(s->ID).second) << "ID " << s->ID << " twice";
    }
    // The upper bound is exclusive, so MaxCharacter itself is not asked for. IDs below 1 were
    // skipped above, which leaves ID 0 out of both this check and the duplicate check.
    for (int id = 1; id < world->MaxCharacter; ++id) EXPECT_TRUE(ids.count(id)) << "no character " << id;

    int students = 0;
    for (StudentManager::ObjectList* list : Classes()) {
        ASSERT_EQ(list->size(), 16u);
        for (const auto& s : *list) {
            ASSERT_TRUE(s);
            const auto* ai = s->GetComponent<game::CharacterAI>();
            if (ai == nullptr || ai->isPlayerChara) continue;  // a playable avatar's seat
            const auto* status = s->GetComponent<game::CharacterStatus>();
            const auto* walk = s->GetComponent<game::GotoSchoolAIset>();
            ASSERT_NE(walk, nullptr) << s->name();
            EXPECT_NE(s->GetComponent<game::CharacterAI_Time>(), nullptr) << s->name();
            EXPECT_TRUE(walk->GotoSchoolAI) << s->name();
            EXPECT_TRUE(status->MySeat && status->HomePoint) << s->name();
            ++students;
        }
    }
    // Six classes of 16 give 96 seats, so at most two may have been skipped for having no
    // CharacterAI or holding a playable avatar.
    EXPECT_GE(students, 94);
    std::vector<game::CharacterAI*> ais;
    engine_->FindObjectsOfType(ais, true);
    for (const game::CharacterAI* ai : ais) {
        const auto* status = ai->GetComponent<game::CharacterStatus>();
        // Six classes of 16 seats use up the IDs to 96, which makes 97 the first one that must
        // already carry a set here.
        if (!status || status->ID < 97) continue;  // students get their timetables from the roster
        if (ai->isPlayerChara) continue;           // a playable body is played, or left where it was
        const auto* time = ai->GetComponent<game::CharacterAI_Time>();
        ASSERT_NE(time, nullptr) << ai->gameObject().name();
        EXPECT_TRUE(time->m_CharacterAI_Set) << ai->gameObject().name();
    }
}

TEST_F(WorldScheduleTest, EachClassHasASetForEveryWeekdayAndEveryEntryHasAWindow) {
    const StudentManager::SetList* weeks[] = {&roster->AISet1_1, &roster->AISet1_2, &roster->AISet2_1,
                                              &roster->AISet2_2, &roster->AISet3_1, &roster->AISet3_2};
    for (const StudentManager::SetList* week : weeks) {
        ASSERT_EQ(week->size(), 7u);
        for (size_t day = 0; day < 7; ++day) {
            game::CharacterAI_Set* set = (*week)[day].get();
            ASSERT_NE(set, nullptr);
            const bool park = set->gameObject().name().find("Yuenchi") != std::string::npos;
            // Compares both ways: a Sunday set without Yuenchi in its name fails, and so does a
            // set for another day that has it.
            EXPECT_EQ(park, day == 0) << set->gameObject().name() << ": only Sundays are park days";
            const auto moves = set->GetNextMove();
            ASSERT_GE(moves.size(), 3u);
            for (const auto& m : moves) {
                // Stops the test when a window is missing, because the next line dereferences both
                // times. The comparison there is strict, so an entry that begins and ends at the
                // same moment fails too.
                ASSERT_TRUE(m.HasWindow()) << set->gameObject().name() << " " << m.title;
                EXPECT_LT(m.BeginTimes->Getfloat(), m.EndTimes->Getfloat()) << m.title;
            }
        }
    }
    for (const auto* club : {&roster->AISet_Club_BaseBall, &roster->AISet_Club_Baske, &roster->AISet_Club_Rikujo,
                             &roster->AISet_Club_Swim, &roster->AISet_Club_Ride, &roster->AISet_Club_Book,
                             &roster->AISet_Club_StudentCouncil, &roster->AISet_AfterSchool_GotoHome})
        EXPECT_TRUE(*club && !(*club)->GetNextMove().empty());
}

TEST_F(WorldScheduleTest, TeachersAreInOneRoomAtATimeAndEndAtTheirClassLectern) {
    std::map<float, std::set<std::string>> rooms;  // lesson begin -> lecterns in use
    for (const auto& t : {roster->Teacher_Kokugo, roster->Teacher_Kokugo2, roster->Teacher_Sugaku, roster->Teacher_Eigo,
                          roster->Teacher_Rika, roster->Teacher_Ongaku, roster->Teacher_Kateika, roster->Teacher_PC,
                          roster->Teacher_TaiikuMan1, roster->Teacher_TaiikuWoMan1}) {
        ASSERT_TRUE(t);
        auto* set = t->GetComponent<game::CharacterAI_Time>()->m_CharacterAI_Set.get();
        ASSERT_NE(set, nullptr);
        EXPECT_NE(set->gameObject().name().find("Sensei"), std::string::npos);
        const std::string teacher = set->gameObject().name().substr(std::string("Sensei_").size());
        // Carries the class of the latest Goto_ entry on to the lesson after it, so the order of
        // the entries counts; a lesson before the first walk is compared with 0.
        int classNum = 0;
        for (const auto& m : set->GetNextMove()) {
            if (m.title.find("Goto_") != std::string::npos) {
                classNum = game::CharacterAI_Set::GetClassRoomNum(m.title);
                // The walk's arrival ends the entry, which lets the lesson entry after it start.
                EXPECT_TRUE(m.Patrol && m.PatrolPoint && !m.PatrolPoint->empty()) << teacher << " " << m.title;
            }
            if (m.title.find("Begin_Teach") == std::string::npos) continue;
            const std::string subject = m.title.substr(std::string("Begin_Teach_").size());
            // A prefix match: teacher Kokugo2 may give the lesson Kokugo, but Sugaku may not.
            EXPECT_EQ(teacher.rfind(subject, 0), 0u) << teacher << " gives another teacher's lesson " << m.title;
            ASSERT_TRUE(m.StartPoint) << m.title;
            const std::string lectern = m.StartPoint->gameObject().name();
            // The end of the lectern's name tells its class, and the K in front lets the title
            // parser read it: a name ending in 1_2 is passed as K1_2. A name shorter than three
            // characters would make substr throw.
            EXPECT_EQ(game::CharacterAI_Set::GetClassRoomNum("K" + lectern.substr(lectern.size() - 3)), classNum)
                << lectern;
            // The insert reports false when this lectern is already in the set for the same begin
            // time, that is, when a second teacher was sent there.
            EXPECT_TRUE(rooms[m.BeginTimes->Getfloat()].insert(lectern).second) << "two teachers at " << lectern;
        }
    }
    EXPECT_EQ(rooms.size(), 6u) << "lessons in the class rooms in each of the six periods";
}

}  // namespace
