// The timetable as the behaviour component's think tick drives it: the NPC's own step counter
// reaches its ID, the step runs, and after the player moves the clock on the NPC is caught up.
#include "game/character/CharacterStatus.h"
#include "tests/game/timetable/TimetableFixture.h"

namespace timetable_test {
namespace {

class TimetableThinkTickTest : public TimetableFixture {
protected:
    // A body as the world scene has it: its record, model and skeleton children and the timetable are
    // there before the behaviour component looks for them.
    TimetableThinkTickTest() {
        body = engine_.CreateGameObject("Student7");
        body->AddComponent<game::CharacterStatus>()->ID = 7;
        engine_.CreateGameObject("Mesh")->transform().SetParent(&body->transform(), false);
        engine_.CreateGameObject("root")->transform().SetParent(&body->transform(), false);
        timetable = body->AddComponent<game::CharacterAI_Time>();
        behaviour = body->AddComponent<game::CharacterAI>();
        timetable->m_CharaAI = behaviour;
    }

    // Enough physics steps for every NPC's think tick to come round at least once.
    void ThinkRound() { engine_.StepFrames(200); }

    engine::GameObject* body = nullptr;
    game::CharacterAI_Time* timetable = nullptr;
    game::CharacterAI* behaviour = nullptr;
};

TEST_F(TimetableThinkTickTest, ThinkTickStartsTheEntryAndCatchesUpAfterTheClockIsMovedOn) {
    engine::Transform* gate = Point("Gate", {1, 0, 1});
    engine::Transform* door = Point("ClassDoor", {20, 0, 5});
    NextMove walk = Entry("GotoSchool", {7, 0, 0}, {8, 0, 0}, MoveMode::Goto);
    walk.Patrol = true;
    walk.PatrolPoint = Points({gate, door});
    timetable->SetNextMove({walk, Entry("Homeroom", {8, 0, 0}, {9, 0, 0}, MoveMode::Idle)});
    Clock(7, 20);
    behaviour->SkipStart = false;
    ThinkRound();
    ASSERT_EQ(timetable->NowState, 0) << behaviour->AItitle;
    EXPECT_GT(timetable->cnt, 0);

    sm->NextTime();
    sm->NextTime();
    sm->AItime_UpdateFlagON();
    ThinkRound();
    EXPECT_EQ(timetable->NowState, 1);
    EXPECT_FALSE(sm->AItimeUpdate[7]);
    EXPECT_EQ(behaviour->AItitle, "Homeroom");
    EXPECT_NEAR(body->transform().position().x, 20, 0.5f);  // where the walk it never made would have ended
    EXPECT_NEAR(body->transform().position().z, 5, 0.5f);
}

}  // namespace
}  // namespace timetable_test
