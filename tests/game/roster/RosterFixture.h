/*
 * Builds a small school around a world whose clock, day and weekday are plain fields that a test
 * sets itself. Students and day sets are created first or filled into a roster object that is
 * still switched off, and activating that object starts the roster on complete lists. Tests choose
 * the hour by writing GameTime, and use Frames and Seconds to let the engine run its delayed
 * calls. Messages logged along the way can be counted, which shows paths that leave no other
 * trace.
 */
#pragma once
// A world manager (clock and calendar only), the school roster and helpers that build classes of
// students and schedule sets the way a scene holds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/character/CharacterStatus.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/CharacterAI_Set.h"
#include "game/npc/CharacterAI_Time.h"
#include "game/npc/StudentManager.h"

namespace roster_test {

using Times = game::CharacterAI_Time::Times;

// One time window of a day set. All its titles share the window, so a block with two lessons
// becomes two entries with the same begin and end.
struct BlockPlan {
    Times begin;
    Times end;
    std::vector<std::string> titles;
};

class RosterFixture : public ::testing::Test {
protected:
    RosterFixture() {
        // The recent log is shared by the whole process, so it is emptied here to keep LogLines
        // from counting messages of an earlier test.
        engine::Log::ClearRecent();
        world = engine_.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
        // The start is 08:00 on weekday 1, which is inside the 07:40 to 08:40 homeroom of DaySet.
        // The weekday is also the index into the seven-entry set lists.
        world->GameTime = 8 * 3600;
        world->day = 0;
        world->week = 1;
    }

    // The roster is made after the classes and sets are in place, as a scene builds it.
    game::StudentManager* MakeRoster() {
        rosterObj = engine_.CreateGameObject("StudentManager");
        // Left switched off on purpose: the caller fills the lists and limits, then activates the
        // object itself.
        rosterObj->SetActive(false);
        roster = rosterObj->AddComponent<game::StudentManager>();
        return roster;
    }

    engine::GameObject* Student(int id, bool active = false) {
        engine::GameObject* go = engine_.CreateGameObject("Student" + std::to_string(id));
        auto* status = go->AddComponent<game::CharacterStatus>();
        status->ID = id;
        // The class is derived from the ID, so choosing the ID is enough to choose the class: 5
        // gives 11, and 120 gives -1 for no class.
        status->ClassRoom = game::StudentManager::GetClassroomFromID(id);
        go->AddComponent<game::CharacterAI>();
        go->SetActive(active);
        return go;
    }

    // Sixteen students of a class (IDs from the class's first), seats in order.
    game::StudentManager::ObjectList FullClass(int firstId) {
        game::StudentManager::ObjectList list;
        for (int seat = 0; seat < game::StudentManager::kSeats; ++seat) list.emplace_back(Student(firstId + seat));
        return list;
    }

    void FillAllClasses() {
        game::StudentManager::ObjectList* lists[] = {&roster->Students1_1, &roster->Students1_2, &roster->Students2_1,
                                                     &roster->Students2_2, &roster->Students3_1, &roster->Students3_2};
        // Class c gets the IDs 1 + 16c to 16 + 16c, so the first list holds 1 to 16 and the last
        // 81 to 96. The list order must follow the class order for IDs and lists to agree.
        for (int c = 0; c < 6; ++c) *lists[c] = FullClass(1 + 16 * c);
    }

    // A timetable source object with one entry per title.
    game::CharacterAI_Time* Source(const std::string& name, const std::vector<std::string>& titles) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        auto* time = go->AddComponent<game::CharacterAI_Time>();
        for (const std::string& t : titles) {
            game::CharacterAI_Time::NextMove e;
            e.title = t;
            e.MoveMode = game::CharacterAI::MoveMode::Idle;
            time->nextMove.push_back(e);
        }
        return time;
    }

    game::CharacterAI_Set* Set(const std::string& name, const std::vector<BlockPlan>& blocks) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        auto* set = go->AddComponent<game::CharacterAI_Set>();
        int n = 0;
        for (const BlockPlan& b : blocks) {
            game::TimetableBlock block;
            block.BeginTimeE = game::SharedData<Times>::Make(b.begin);
            block.EndTimeE = game::SharedData<Times>::Make(b.end);
            // The running number keeps the source names of one set apart, as in Set_Mon_Block0 and
            // Set_Mon_Block1.
            block.AItime = engine::Ref<game::CharacterAI_Time>(Source(name + "_Block" + std::to_string(n++), b.titles));
            set->AItime.push_back(block);
        }
        return set;
    }

    // A school day: homeroom from 07:40, two lessons, going home.
    game::CharacterAI_Set* DaySet(const std::string& name) {
        // The blocks give four entries in order, with indices 0 to 3. Between 12:30 and 15:00 no
        // window is open.
        return Set(name, {{{7, 40, 0}, {8, 40, 0}, {"Homeroom"}},
                          {{8, 40, 0}, {12, 30, 0}, {"Lesson1", "Lesson2"}},
                          {{15, 0, 0}, {18, 0, 0}, {"GoHome"}}});
    }

    game::StudentManager::SetList Week(game::CharacterAI_Set* set) {
        // All seven weekdays refer to the same set object, so a test can replace a single index to
        // give one day a different plan.
        return game::StudentManager::SetList(7, engine::Ref<game::CharacterAI_Set>(set));
    }

    void Frames(int n, float dt = 1.0f / 60.0f) { engine_.StepFrames(n, dt); }
    // Half a frame is added so that the cast rounds instead of cutting off: 1.55 s is 93 frames
    // even if the float product comes out just under 93.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    static size_t LogLines(engine::LogLevel level, const std::string& text) {
        size_t n = 0;
        for (const auto& e : engine::Log::Recent())
            if (e.level == level && e.text.find(text) != std::string::npos) ++n;
        return n;
    }

    engine::Engine engine_;
    game::SystemManager* world = nullptr;
    engine::GameObject* rosterObj = nullptr;
    game::StudentManager* roster = nullptr;
};

}  // namespace roster_test
