// A teacher's walk to the front of a class room is a one-point patrol: its arrival ends the walk's
// entry, and the lesson entry of the same period starts at the lectern.
#include <gtest/gtest.h>

#include "CharacterAIMoveFixture.h"
#include "game/npc/CharacterAI_Time.h"

namespace movetest {
namespace {

using Mode = CharacterAI::PatrolMode;
using Entry = game::CharacterAI_Time::NextMove;

class CharacterAIMoveLesson : public MoveFixture {};

TEST_F(CharacterAIMoveLesson, ArrivingAtTheClassFrontStartsTheLessonAtTheLectern) {
    sm->GameTime = 9 * 3600;
    CharacterAI* ai = Npc({-10, 0, 0});
    ai->Speed = 3;
    engine::Transform* front = Point({-6, 0, 0});
    engine::Transform* lectern = Point({-6, 0, 3});
    auto* timetable = ai->gameObject().AddComponent<game::CharacterAI_Time>();
    ai->m_CharacterAI_Time = timetable;
    timetable->m_CharaAI = ai;

    Entry walk;
    walk.title = "Goto_1_1";
    walk.MoveMode = CharacterAI::MoveMode::Goto;
    walk.Patrol = true;
    walk.patrolMode = Mode::NavMesh;
    walk.PatrolPoint = game::SharedData<CharacterAI::TransformList>::Make(CharacterAI::TransformList{front});
    walk.Agent_Target = front;
    Entry teach;
    teach.title = "Begin_Teach_Kokugo";
    teach.MoveMode = CharacterAI::MoveMode::Idle;
    teach.StartPoint = lectern;
    timetable->SetNextMove({walk, teach});
    timetable->SetTime({8, 40, 0}, {9, 40, 0});
    timetable->Next(false);
    ASSERT_EQ(ai->AItitle, "Goto_1_1");

    EXPECT_TRUE(PatrolUntil(
        *ai, [&] { return timetable->NowState == 1; }, 20));
    EXPECT_EQ(ai->AItitle, "Begin_Teach_Kokugo");
    EXPECT_TRUE(timetable->GetNextMove()[0].Complited);
    EXPECT_LE(FlatDistance(ai->transform().position(), lectern->position()), 0.25f) << "placed at the lectern";
}

}  // namespace
}  // namespace movetest
