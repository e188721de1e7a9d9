#pragma once
// A small world for the timetable tests: the world manager (no camera, so its clock stays where a
// test puts it) and one NPC with a behaviour component and a timetable. Tests set the clock, call
// the step and read what the NPC took over.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/CharacterAI_Set.h"
#include "game/npc/CharacterAI_Time.h"

namespace timetable_test {

using Times = game::CharacterAI_Time::Times;
using NextMove = game::CharacterAI_Time::NextMove;
using MoveMode = game::CharacterAI::MoveMode;

inline float Seconds(int h, int m, int s = 0) {
    return static_cast<float>(h * 3600 + m * 60 + s);
}

class TimetableFixture : public ::testing::Test {
protected:
    TimetableFixture() {
        engine::Log::ClearRecent();
        sm = engine_.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
        npc = engine_.CreateGameObject("Student5");
        ai = npc->AddComponent<game::CharacterAI>();
        table = npc->AddComponent<game::CharacterAI_Time>();
        engine_.StepFrames(1);
    }

    void Clock(int h, int m, int s = 0) { sm->GameTime = Seconds(h, m, s); }

    // An entry of the window [begin, end) that sends the NPC to the given mode.
    static NextMove Entry(std::string title, Times begin, Times end, MoveMode mode = MoveMode::Idle) {
        NextMove e;
        e.title = std::move(title);
        e.BeginTimes = game::SharedData<Times>::Make(begin);
        e.EndTimes = game::SharedData<Times>::Make(end);
        e.MoveMode = mode;
        return e;
    }

    engine::Transform* Point(const std::string& name, engine::Vec3 position) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        go->transform().setPosition(position);
        return &go->transform();
    }

    static game::SharedData<NextMove::TransformList> Points(std::initializer_list<engine::Transform*> points) {
        NextMove::TransformList list;
        for (engine::Transform* p : points) list.emplace_back(p);
        return game::SharedData<NextMove::TransformList>::Make(std::move(list));
    }

    bool LogHas(const std::string& text) const {
        for (const auto& line : engine::Log::Recent())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    engine::Vec3 NpcPosition() const { return npc->transform().position(); }

    engine::Engine engine_;
    game::SystemManager* sm = nullptr;
    engine::GameObject* npc = nullptr;
    game::CharacterAI* ai = nullptr;
    game::CharacterAI_Time* table = nullptr;
};

}  // namespace timetable_test
