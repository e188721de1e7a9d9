// The NPC's actions at its goals, its eating and drinking, the chair and seat searches and the
// blackboard walk, on bodies with the controller's animation ability, a speech component and a seat.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CharacterAITestFixture.h"
#include "support/AllocationCounter.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/ChairManager.h"
#include "game/character/ItemSub.h"
#include "game/character/SitObject.h"
#include "game/character/rig/Abilities/GenericAnime.h"
#include "game/character/rig/Abilities/Sit.h"
#include "game/character/rig/ObjectPool.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/npc/DeskObjManager.h"
#include "game/npc/IsRendered.h"
#include "game/world/SchoolItagakiManager.h"

namespace aitest {
namespace {

using game::DeskObjManager;
using Prop = DeskObjManager::Type;

// Base for the action tests. Body() builds an NPC that stands idle until a test sets an action; a
// test then either calls ActionCheck, Eat or Drink directly and looks at the result, or lets
// StepUntil run the engine until the behaviour has done it by itself. Engine, player and system
// manager come from AIFixture.
class ActionTest : public AIFixture {
protected:
    // An NPC with what the actions use: controller and its animation and sit abilities, speech, hands.
    CharacterAI* Body(int id, const Vec3& at = kOpenGround) {
        engine::GameObject* go = engine_.CreateGameObject("Body" + std::to_string(bodies_++));
        go->transform().setPosition(at);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        // Without gravity the body stays where it was placed, so positions can be compared without
        // a floor under it.
        rb->useGravity = false;
        go->AddComponent<engine::CapsuleCollider>()->radius = 0.3f;
        go->AddComponent<game::PlayerRig::Health>()->m_CurrentHealth = 50;
        auto* status = go->AddComponent<game::CharacterStatus>();
        status->ID = id;
        go->AddComponent<game::PlayerRig::Abilities::GenericAnime>();
        go->AddComponent<game::PlayerRig::Abilities::Sit>();
        go->AddComponent<game::PlayerRig::RigidbodyCharacterController>();
        go->AddComponent<game::ChatEvent>();
        status->HandRtrm = Child(*go, "HandR");
        status->HandLtrm = Child(*go, "HandL");
        Child(*go, "Mesh");
        Child(*go, "root");
        // The behaviour comes last, when status, health, controller, abilities and hands are in
        // place. Tests use its m_CharacterStatus, m_Health and m_RigidbodyCC right after Body()
        // without assigning them.
        auto* ai = go->AddComponent<CharacterAI>();
        ai->isMoveMode = Move::None;
        ai->LoopControl = false;  // in full stepping next to the player
        ai->LoopControlBai = 1;
        return ai;
    }

    engine::Transform* Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject* child = engine_.CreateGameObject(name);
        child->transform().SetParent(&parent.transform(), false);
        return &child->transform();
    }

    static std::string Upper(const CharacterAI& ai) {
        const auto* anime = ai.gameObject().GetComponent<game::PlayerRig::Abilities::GenericAnime>();
        // The ability keeps the name of the last state started, so a test can also prove that
        // nothing new was started by finding the old name. A body without the ability gives an
        // empty string.
        return anime ? anime->m_UpperBodyStateName : std::string();
    }

    // The prop service with a template for each kind the tests make.
    DeskObjManager* Props() {
        engine::GameObject* go = engine_.CreateGameObject("DeskObj");
        auto* props = go->AddComponent<DeskObjManager>();
        props->Enpitu = Template("Enpitu", false);
        props->Note = Template("Note", false);
        props->Fork = Template("Fork", false);
        props->Knife = Template("Knife", false);
        props->BlackTea = Template("BlackTea", true);
        props->ColaGlass = Template("ColaGlass", false);
        props->ShortCake = Template("ShortCake", false);
        props->Danberu = Template("Danberu", false);
        props->SmartPhone = Template("SmartPhone", false);
        return props;
    }

    engine::GameObject* Template(const std::string& name, bool covered) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        go->AddComponent<engine::BoxCollider>();
        auto* item = go->AddComponent<game::ItemSub>();
        if (covered) {
            engine::GameObject* cover = engine_.CreateGameObject("Cover");
            cover->transform().SetParent(&go->transform(), false);
            item->CoverObj = cover;
        }
        // Templates are switched off once they are complete, so their colliders take no part in
        // the scene and only the props made from them do.
        go->SetActive(false);
        return go;
    }

    // A food or drink item carried by the NPC.
    game::ItemSub* Carry(CharacterAI& ai, game::ItemSub::Type type, int value, int recovery = 0) {
        engine::GameObject* go = engine_.CreateGameObject("Carried");
        auto* item = go->AddComponent<game::ItemSub>();
        item->itemType = type;
        item->value = value;
        item->Recovery = recovery;
        // A carried item is inactive, as it is not shown until the NPC takes it in hand.
        go->SetActive(false);
        ai.m_CharacterStatus->items.emplace_back(item);
        return item;
    }

    game::SitObject* Seat(const std::string& name, const Vec3& at) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        go->transform().setPosition(at);
        // The seat searches look for colliders by layer name, so a seat outside the "Sit" layer
        // would not be found.
        go->setLayer(engine::Layers::NameToLayer("Sit"));
        go->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        auto* seat = go->AddComponent<game::SitObject>();
        seat->SitPosition = &go->transform();
        // One place to sit, and 0 marks it free. The seat search test sets it to 1 to make the
        // seat taken.
        seat->Sitting.assign(1, 0);
        seat->SittingON.assign(1, 0);
        return seat;
    }

    // Steps the physics until the action is consumed or the time runs out; the seconds it took.
    float StepUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += kStep) {
            // The condition is tested before each step, so one that already holds gives 0. Callers
            // therefore check for a result of at least 0.
            if (done()) return t;
            engine_.Step(kStep);
        }
        // Running out of time gives -1, which no successful wait can return.
        return -1;
    }

private:
    int bodies_ = 0;
};

// ---- Completion ----

TEST_F(ActionTest, OneStepActionsCompleteAndAReplayLeavesTheActionSet) {
    struct Case {
        Action action;
        bool reset;
        Action after;
    };
    // With the reset flag Stand clears itself; without it, as in a replay, Stand stays set.
    // ItagakiRemoveAll clears itself even without the flag. In every row the move state ends at
    // None, so completion does not depend on the action being cleared.
    for (const Case c : {Case{Action::Stand, true, Action::None}, Case{Action::Stand, false, Action::Stand},
                         Case{Action::ChangeAisatsu_AfterSchool, false, Action::ChangeAisatsu_AfterSchool},
                         Case{Action::SekkouzoPose, true, Action::None},
                         Case{Action::ItagakiRemoveAll, false, Action::None}}) {
        CharacterAI* ai = Body(-1);
        ai->isMoveMode = Move::Action;  // completion without a timetable leaves the state None
        ai->isActionMode = c.action;
        ai->ActionCheck(c.action, c.reset);
        EXPECT_EQ(ai->isActionMode, c.after) << static_cast<int>(c.action) << " reset " << c.reset;
        EXPECT_EQ(ai->isMoveMode, Move::None) << static_cast<int>(c.action);
    }
}

TEST_F(ActionTest, OpenActionValuesDoNothingAndNeverComplete) {
    // Unlike the actions in the test above, these leave both the action and the move state as they
    // were, so an NPC given one stays in it until something else changes its state.
    for (const Action a : {Action::Eat, Action::GetLunch, Action::Tennis3, Action::Drink_standLoop}) {
        CharacterAI* ai = Body(-1);
        ai->isMoveMode = Move::Action;
        ai->isActionMode = a;
        ai->ActionCheck(a, true);
        EXPECT_EQ(ai->isActionMode, a);
        EXPECT_EQ(ai->isMoveMode, Move::Action);
    }
}

TEST_F(ActionTest, DuckingAndTakoyakiCrouchUntilDuckingOff) {
    for (const Action a : {Action::Ducking, Action::TakoyakiMake}) {
        CharacterAI* ai = Body(-1);
        // The crouch outlasts the action: the flag stays up after ActionCheck and only DuckingOFF
        // takes it down.
        ai->ActionCheck(a, true);
        EXPECT_TRUE(ai->isDucking);
        EXPECT_EQ(Upper(*ai), a == Action::Ducking ? "Ducking" : "TakoyakiMake");
        ai->DuckingOFF();
        EXPECT_FALSE(ai->isDucking);
    }
}

TEST_F(ActionTest, DataTheActionsCannotUseIsWarnedOnceAndTheActionStillCompletes) {
    CharacterAI* ai = Body(-1);
    ai->AItitle = "Lesson_Test";
    for (int i = 0; i < 3; ++i) {
        // Completion sets both fields to None, so each round has to set them again for the action
        // to run.
        ai->isMoveMode = Move::Action;
        ai->isActionMode = Action::ObjVisible;  // no scene objects
        ai->ActionCheck(Action::ObjVisible, true);
        EXPECT_EQ(ai->isActionMode, Action::None);
        EXPECT_EQ(ai->isMoveMode, Move::None);
    }
    ai->ActionCheck(Action::TalkChangeAisatu, true);  // no lines
    // Three runs without scene objects log one line, and the missing lines of the talk action log
    // their own. The warning is thus held back per kind of missing data, not for the whole NPC.
    EXPECT_EQ(LogCount("\"Lesson_Test\" has no scene objects"), 1);
    EXPECT_EQ(LogCount("\"Lesson_Test\" has no lines"), 1);
}

// ---- Talking ----

TEST_F(ActionTest, Talk1SaysALineEveryFourSecondsAndCompletesAfterTheLastWait) {
    CharacterAI* ai = Body(-1);
    ai->chatstr = game::SharedData<CharacterAI::LineList>::Make({"one", "two", "three"});
    ai->isActionMode = Action::Talk1;
    ai->nextActionMode = Action::Stand;  // completion promotes it, and Stand consumes itself
    std::vector<float> lineAt;
    float t = 0;
    int said = 0;
    // The loop ends when completion replaces Talk1, with 20 s as the limit. ChatCnt goes up by one
    // with each line, so a rise marks the moment a line is said: about 0, 4 and 8 s after the
    // first, with the end at about 12 s.
    for (; t < 20 && ai->isActionMode == Action::Talk1; t += kStep) {
        engine_.Step(kStep);
        if (ai->ChatCnt > said) lineAt.push_back(t);
        said = ai->ChatCnt;
    }
    ASSERT_EQ(lineAt.size(), 3u);
    EXPECT_EQ(Upper(*ai), "Hands Forward Gesture");
    EXPECT_NEAR(lineAt[1] - lineAt[0], 4, 0.1f);
    EXPECT_NEAR(lineAt[2] - lineAt[0], 8, 0.1f);
    EXPECT_NEAR(t - lineAt[0], 12, 0.2f);  // the step after the wait that follows line 3
}

TEST_F(ActionTest, CoarseTalkSaysTheFirstLineThenJumpsPastTheEnd) {
    CharacterAI* ai = Body(-1);
    ai->chatstr = game::SharedData<CharacterAI::LineList>::Make({"one", "two", "three"});
    ai->LoopControl = true;
    ai->LoopControlBai = 150;
    ai->ActionCheck(Action::Talk1, true);
    // 151 is one for the line said plus the step factor of 150. That is far beyond the three
    // lines, so no further line follows, but the 4 s wait after the first one is still set.
    EXPECT_EQ(ai->ChatCnt, 151);
    EXPECT_FLOAT_EQ(ai->ChatWait, 4);
}

// ---- Eating and drinking ----

TEST_F(ActionTest, AHungryNpcEatsItsFoodOnItsThinkTick) {
    CharacterAI* ai = Body(5);
    ai->m_CharacterStatus->Hungry = 5;  // the tick's rise makes it 6
    Carry(*ai, game::ItemSub::Type::Eat, 100, 10);
    ai->m_Health->m_CurrentHealth = 50;
    // Nothing calls Eat here; the behaviour has to find the food itself while the engine steps. A
    // wait of 5 s without a meal gives -1 and fails.
    ASSERT_GE(StepUntil([&] { return ai->m_CharacterStatus->items.empty(); }, 5), 0);
    // Hunger goes from 6 to 1, and health from 50 to 60 through the item's recovery of 10.
    EXPECT_EQ(ai->m_CharacterStatus->Hungry, 1);
    EXPECT_FLOAT_EQ(ai->m_Health->m_CurrentHealth, 60);
    EXPECT_EQ(Upper(*ai), "eat_stand");
    EXPECT_FLOAT_EQ(ai->StopTalkWait, 3);
    ASSERT_TRUE(ai->m_CharacterStatus->DeleteItem);
    // The eaten item leaves the list but its object is kept as DeleteItem and held in the right
    // hand for the eating animation.
    EXPECT_EQ(ai->m_CharacterStatus->DeleteItem->transform().parent(), ai->m_CharacterStatus->HandRtrm.get());
}

TEST_F(ActionTest, EatingAndDrinkingThresholds) {
    struct Case {
        game::ItemSub::Type type;
        int hunger;  // before the tick's rise of 1
        bool consumed;
    };
    // After the tick's rise, food at hunger 5 is left alone, while the test above eats at 6. Drink
    // and medicine are taken at 2, and a drink at 1 is not.
    for (const Case c : {Case{game::ItemSub::Type::Eat, 4, false}, Case{game::ItemSub::Type::Drink, 1, true},
                         Case{game::ItemSub::Type::Drink, 0, false}, Case{game::ItemSub::Type::Medicine, 1, true}}) {
        CharacterAI* ai = Body(5);
        ai->m_CharacterStatus->Hungry = c.hunger;
        Carry(*ai, c.type, 100);
        // The result is not checked, because in two of the cases the item must still be there when
        // the time is up.
        StepUntil([&] { return ai->m_CharacterStatus->items.empty(); }, 2);  // one think tick
        EXPECT_EQ(ai->m_CharacterStatus->items.empty(), c.consumed) << static_cast<int>(c.type) << " " << c.hunger;
        if (c.consumed) EXPECT_EQ(ai->m_CharacterStatus->Hungry, c.hunger + 1);  // a drink leaves hunger alone
    }
}

TEST_F(ActionTest, OnlyThePlayersOwnBodyDrinkingHidesTheItemButton) {
    engine::GameObject* button = engine_.CreateGameObject("ItemButton");
    sm->Touch_ButtonItem = button;
    // The other NPC drinks first, while the button is still shown. Once the player's own body has
    // drunk, the button is off and could no longer tell the two apart.
    CharacterAI* npc = Body(5);
    Carry(*npc, game::ItemSub::Type::Drink, 100);
    npc->Drink();
    EXPECT_TRUE(button->activeSelf());
    CharacterAI* played = Body(6);
    // Being the manager's m_Character is what makes this body the player's; its ID plays no part
    // in the setup.
    sm->m_Character = &played->gameObject();
    Carry(*played, game::ItemSub::Type::Drink, 100);
    played->Drink();
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(ActionTest, AnItemWhoseObjectIsGoneIsStillConsumed) {
    CharacterAI* ai = Body(5);
    // The entry holds a null reference. Eating still has to remove it, or the NPC would find the
    // same dead entry at its next meal.
    ai->m_CharacterStatus->items.emplace_back();
    ai->Eat();
    EXPECT_TRUE(ai->m_CharacterStatus->items.empty());
    EXPECT_FLOAT_EQ(ai->StopTalkWait, 3);
}

TEST_F(ActionTest, TableMealsPutCutleryOrTheDrinkInHandAndFeed) {
    Props();
    CharacterAI* ai = Body(5);
    ai->m_CharacterStatus->Hungry = 50;
    ai->Drink1Start(Prop::TeaCup, true);
    EXPECT_EQ(Upper(*ai), "drink 04");
    ai->Drink1Start(Prop::ColaGlass, true);
    EXPECT_EQ(Upper(*ai), "drink 03");
    // Each drink takes 10 off the hunger: 50, 40, 30. The knife and fork meal below takes 20, down
    // to 10.
    EXPECT_EQ(ai->m_CharacterStatus->Hungry, 30);
    ai->EatKnifeForkStart(false);  // no animation, still the props, hunger and mood
    EXPECT_EQ(Upper(*ai), "drink 03");
    EXPECT_EQ(ai->m_CharacterStatus->Hungry, 10);
    // The two drinks come first in the list, so the fork is at index 2 and the knife at index 3.
    // WillDestoryObj collects the props in the order they were made until WillDestroyObjReset
    // clears them.
    ASSERT_EQ(ai->WillDestoryObj.size(), 4u);
    EXPECT_EQ(ai->WillDestoryObj[2]->transform().parent(), ai->m_CharacterStatus->HandLtrm.get());  // fork
    EXPECT_EQ(ai->WillDestoryObj[3]->transform().parent(), ai->m_CharacterStatus->HandRtrm.get());  // knife
    ai->WillDestroyObjReset();
    EXPECT_TRUE(ai->WillDestoryObj.empty());
}

TEST_F(ActionTest, EatingDuringTheDanceTurnRestartsItAndADanceEndOnAnActiveNpcOnlyStopsTheDance) {
    CharacterAI* ai = Body(5);
    // The dance turn is set as the current action without being started, so the later change of
    // state to DanceRotate can only come from the restart after the meal.
    ai->isActionMode = Action::DanceRotate;
    Carry(*ai, game::ItemSub::Type::Eat, 100);
    ai->Eat();
    EXPECT_EQ(Upper(*ai), "eat_stand");
    // The turn may come back no earlier than 3 s after the meal, the length of the wait that
    // eating sets, and it must be back within 4 s.
    ASSERT_GE(StepUntil([&] { return Upper(*ai) == "DanceRotate"; }, 4), 3.0f);

    auto* anime = ai->gameObject().GetComponent<game::PlayerRig::Abilities::GenericAnime>();
    ai->m_RigidbodyCC->TryStartGenericAnime("DanceNOT01", "DanceNOT01", false, false, false);
    const bool dancing = anime->m_Active;
    // The saved action differs from the current one on purpose: if DanceEnd_AIActive restored it,
    // isActionMode would become Stand.
    ai->isActionModeBU = Action::Stand;
    ai->DanceEnd_AIActive();
    EXPECT_FALSE(dancing && anime->m_Active);
    EXPECT_EQ(ai->isActionMode, Action::DanceRotate);  // the behaviour was running: nothing restored
}

// ---- Props ----

TEST_F(ActionTest, GetObjTypeKnowsEachTemplateAndCafeCupsBeforeTheCan) {
    struct Case {
        const char* name;
        Prop type;
    };
    // The type is read from the object's name, with or without a "(Clone)" ending, and an unknown
    // name such as "Lamp" counts as a book. "CoffeeBlack" also contains "Coffee", so the cups have
    // to be tried before the plain can.
    for (const Case c : {Case{"Pizza(Clone)", Prop::Pizza}, Case{"Hasi", Prop::Hasi}, Case{"Lamp", Prop::Book},
                         Case{"CoffeeBlack(Clone)", Prop::CoffeeCup}, Case{"CoffeeCafelatte", Prop::CafelatteCup},
                         Case{"CoffeeCappuccino", Prop::CaptinoCup}, Case{"Coffee", Prop::Coffee}}) {
        engine::GameObject* go = engine_.CreateGameObject(c.name);
        EXPECT_EQ(DeskObjManager::GetObjType(go), c.type) << c.name;
    }
}

TEST_F(ActionTest, APropIsSolidOnASeatNotInAHandAndComesBackFromThePool) {
    DeskObjManager* props = Props();
    CharacterAI* ai = Body(5);
    game::SitObject* seat = Seat("Seat00", kOpenGround + Vec3(0, 0, 2));
    // Both props come from the same template with the same arguments; only the parent differs. The
    // collider stays on for the seat and is switched off in the hand, where it would move along
    // with the body.
    engine::GameObject* onSeat = props->GetObj(&seat->transform(), Prop::Enpitu, true, 0, nullptr);
    engine::GameObject* inHand = props->GetObj(ai->m_CharacterStatus->HandRtrm.get(), Prop::Enpitu, true, 0, nullptr);
    EXPECT_TRUE(onSeat->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(inHand->GetComponent<engine::BoxCollider>()->enabled());
    game::PlayerRig::ObjectPool::Destroy(onSeat);
    // The pencil just given back is handed out again instead of a new copy, so a caller must not
    // keep using a prop after returning it.
    EXPECT_EQ(props->GetObj(&seat->transform(), Prop::Enpitu, true, 0, nullptr), onSeat);
    engine::GameObject* bag = engine_.CreateGameObject("SchoolBag");
    // When an existing object is passed in, that object itself is used and returned, so no
    // template for the bag is needed.
    EXPECT_EQ(props->GetObj(&seat->transform(), Prop::KabanBoy, true, 0, bag), bag);
}

TEST_F(ActionTest, ACafeChairMovesTheCakeAndAStrayBoneLeavesTheDumbbellAtItsOrigin) {
    DeskObjManager* props = Props();
    // The chair's name selects the cafe placement. The expected cake position works out as x
    // 0.1028, y 0.385 and z 0.634, relative to the chair.
    game::SitObject* chair = Seat("kissatenisu01", kOpenGround);
    engine::GameObject* cake = props->GetObj(&chair->transform(), Prop::ShortCake, true, 0, nullptr);
    const Vec3 p = cake->transform().localPosition();
    EXPECT_NEAR(p.x, 0.8178f - 0.715f, 1e-4f);
    EXPECT_NEAR(p.y, 0.385f, 1e-4f);
    EXPECT_NEAR(p.z, -0.166f + 0.8f, 1e-4f);
    CharacterAI* ai = Body(5);
    // The hand here is named "HandR", which matches no bone the dumbbell has an offset for, so it
    // is left at the hand's origin.
    engine::GameObject* dumbbell = props->GetObj(ai->m_CharacterStatus->HandRtrm.get(), Prop::Danberu, true, 0, nullptr);
    EXPECT_NEAR(glm::length(dumbbell->transform().localPosition()), 0, 1e-6f);
}

TEST_F(ActionTest, APencilAndNoteForTheDeskAndAPhoneInTheLeftHand) {
    Props();
    CharacterAI* ai = Body(5);
    // The action puts the note on the seat the NPC sits on, so m_SittingSeat has to be set before
    // ActionCheck.
    ai->m_SittingSeat = Seat("Seat00", kOpenGround + Vec3(0, 0, 2));
    ai->ActionCheck(Action::SitNote, true);
    // The pencil goes to the right hand first and the note to the seat second. The note lies on
    // the desk, so its collider stays on.
    ASSERT_EQ(ai->WillDestoryObj.size(), 2u);
    EXPECT_EQ(ai->WillDestoryObj[0]->transform().parent(), ai->m_CharacterStatus->HandRtrm.get());
    EXPECT_EQ(ai->WillDestoryObj[1]->transform().parent(), &ai->m_SittingSeat->transform());
    EXPECT_TRUE(ai->WillDestoryObj[1]->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(Upper(*ai), "desk_write");
}

// ---- Seats ----

class SeatTest : public ActionTest {
protected:
    // Only two chairs exist: slot 1 of the classroom list for ID 1 and slot 1 of the Rika list for
    // ID 2. The other slots are null, which is how a student without a chair comes about.
    SeatTest() {
        chairs = engine_.CreateGameObject("Chairs")->AddComponent<game::ChairManager>();
        chair = Seat("Seat00", kOpenGround);
        chairs->ClassroomChair.assign(2, nullptr);
        chairs->ClassroomChair[1] = chair;
        rikaChair = Seat("RikaSeat01", kOpenGround + Vec3(0, 0, 4));
        chairs->RikaChair.assign(16, nullptr);
        chairs->RikaChair[1] = rikaChair;  // ID 2's place in its class
    }
    game::ChairManager* chairs = nullptr;
    game::SitObject* chair = nullptr;
    game::SitObject* rikaChair = nullptr;
};

TEST_F(SeatTest, SitSeatAutoPutsAFarStudentOnItsChairAndLetsANearOneWalk) {
    // The limit lies between the two distances: from 13 the student is put on the chair at once,
    // from 12 it stays where it is and walks. Both get the chair as goal and as their own seat.
    for (const float away : {13.0f, 12.0f}) {
        CharacterAI* ai = Body(1, kOpenGround + Vec3(away, 0, 0));
        ai->m_IsRendered = ai->gameObject().AddComponent<game::IsRendered>();
        ai->AItitle = "Lesson_Classroom";
        ai->SitSeatAuto(false);
        EXPECT_EQ(ai->isMoveMode, Move::Goto);
        EXPECT_EQ(ai->PatrolPointAt(0), &chair->transform());
        const float x = ai->transform().position().x;
        EXPECT_NEAR(x, away > 12.5f ? kOpenGround.x : kOpenGround.x + away, 1e-3f) << away;
        EXPECT_EQ(ai->m_MySeat.get(), chair);
        EXPECT_EQ(ai->m_SittingSeat.get(), chair);
    }
}

TEST_F(SeatTest, TheRoomOfAnEarlierEntryGivesTheChairAndAMissingChairGivesNoGoal) {
    for (const int id : {2, 3}) {
        CharacterAI* ai = Body(id, kOpenGround + Vec3(3, 0, 0));
        game::CharacterAI_Time* tt = ai->gameObject().AddComponent<game::CharacterAI_Time>();
        ai->m_CharacterAI_Time = tt;
        tt->nextMove.resize(3);
        tt->nextMove[1].title = "Lesson_Rika";
        tt->nextMove[2].title = "Lesson_Sit";
        // The current entry, "Lesson_Sit", names no room. The search goes back to entry 1,
        // "Lesson_Rika", and takes the room from there.
        tt->NowState = 2;
        ai->AItitle = "Lesson_Sit";
        ai->SitSeatAuto(false);
        EXPECT_EQ(ai->isRoom, CharacterAI::Room::Rika);
        if (id == 2) {
            EXPECT_EQ(ai->isMoveMode, Move::Goto);
            EXPECT_EQ(ai->Agent_Target.get(), &rikaChair->transform());
            EXPECT_EQ(ai->m_SittingSeat.get(), rikaChair);
            EXPECT_FALSE(ai->m_MySeat);  // only a classroom chair is the student's own
        } else {
            EXPECT_EQ(ai->isMoveMode, Move::None);  // no chair of ID 3: no walk, the timetable moves on
            EXPECT_FALSE(ai->Agent_Target);
        }
    }
}

TEST_F(SeatTest, TheSeatSearchKeepsTheFirstSeatUnlessALaterOneIsNearerThanTheHitBeforeIt) {
    const Vec3 npcAt = kOpenGround + Vec3(0, 0, 10);
    const Vec3 player = npcAt + Vec3(0, 0, -3);
    CharacterAI* ai = Body(-1, npcAt);
    // Squared distances to the player: A 9, B 4 (taken: does not count), C 16.
    game::SitObject* a = Seat("A", player + Vec3(0, 0, 3));
    game::SitObject* b = Seat("B", player + Vec3(0, 0, 2));
    game::SitObject* c = Seat("C", player + Vec3(0, 0, 4));
    b->Sitting.assign(1, 1);
    SetPlayer(player, game::SystemManager::PlaceID::None);
    // A step is needed after placing or moving seats so that the physics query sees them where
    // they are now.
    engine_.StepFrames(1, kStep);
    ASSERT_EQ(ai->CollectAround(npcAt + Vec3(0, 1, 0), 3, "Sit"), 3);
    // The search depends on the order of the hits, so the buffer is checked to be A, B, C before
    // the results are compared.
    ASSERT_EQ(&ai->Colbuffer[0]->gameObject(), &a->gameObject());
    ASSERT_EQ(&ai->Colbuffer[2]->gameObject(), &c->gameObject());
    // A is the first free seat and is kept. C at 16 is not nearer than B at 4, the hit before it;
    // B counts for that comparison although it is taken.
    EXPECT_EQ(ai->SitSearchCol(&ai->transform(), 3, "Sit"), a);
    c->transform().setPosition(player + Vec3(0, 0, 1));  // now 1: nearer than B before it
    engine_.StepFrames(1, kStep);
    EXPECT_EQ(ai->SitSearchCol(&ai->transform(), 3, "Sit"), c);
    EXPECT_EQ(ai->SleepSearchCol(&ai->transform(), 3, "Sit"), nullptr);
}

// ---- The blackboard ----

TEST_F(ActionTest, TheBoardWalkMovesTheBoardWritesEachPieceAndTheWipeHidesThem) {
    engine::GameObject* managerObj = engine_.CreateGameObject("Boards");
    auto* boards = managerObj->AddComponent<game::SchoolItagakiManager>();
    // Each place has its own index as x, so the board's position later tells which one was chosen.
    for (size_t i = 0; i < 6; ++i) {
        engine::GameObject* place = engine_.CreateGameObject("Place" + std::to_string(i));
        place->transform().setLocalPosition({static_cast<float>(i), 1, 0});
        boards->ItagakiPos[i] = &place->transform();
    }
    engine::GameObject* board = engine_.CreateGameObject("Board");
    engine::GameObject* group = engine_.CreateGameObject("Itagaki_Kokugo");
    group->transform().SetParent(&board->transform(), false);
    boards->Itagaki_Kokugo = group;
    CharacterAI::ObjectList pieces;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* piece = engine_.CreateGameObject("Piece" + std::to_string(i));
        piece->AddComponent<engine::MeshRenderer>();
        piece->transform().SetParent(&group->transform(), false);
        // The pieces start hidden, so a visible one has been written by the teacher.
        piece->SetActive(false);
        pieces.emplace_back(piece);
    }
    CharacterAI* teacher = Body(112, kOpenGround);
    engine::GameObject* wing = engine_.CreateGameObject("Wing");
    wing->transform().setPosition(kOpenGround + Vec3(15, 0, 0));  // the points' x: -15 and -12 (west wing)
    std::vector<engine::Transform*> points;
    for (int i = 0; i < 2; ++i) {
        engine::Transform* p = Child(*wing, "Board1_1P" + std::to_string(i));
        // The local x gives the wing and the height the floor. The wing object's offset of 15
        // cancels the -15, so in the world the points are 0 and 3 along x from the open ground.
        p->setLocalPosition({-15.0f + 3.0f * static_cast<float>(i), 3.56f, 0});
        points.push_back(p);
    }
    teacher->transform().setPosition(points[0]->position());
    teacher->m_RigidbodyCC->setEnabled(false);  // moved straight along the board
    teacher->Speed = 0.5f;  // 1.5 s from point to point: each piece shows before the next point
    CharacterAI::TransformList list(points.begin(), points.end());
    teacher->PatrolPoint = game::SharedData<CharacterAI::TransformList>::Make(std::move(list));
    teacher->SceneObjects = game::SharedData<CharacterAI::ObjectList>::Make(pieces);
    teacher->Patrol = true;
    teacher->PatrolLoop = false;
    teacher->isPatrolMode = CharacterAI::PatrolMode::Point;
    teacher->ChangeMoveMode(Move::Itagaki);
    // Patrol is set once more after the mode change, so the walk is on when stepping begins
    // whatever the change did to the flag.
    teacher->Patrol = true;
    // The second piece belongs to the last point, so once it shows, the whole board has been
    // walked.
    ASSERT_GE(StepUntil([&] { return pieces[1]->activeSelf(); }, 30), 0);
    EXPECT_TRUE(pieces[0]->activeSelf());
    EXPECT_EQ(board->transform().localPosition(), Vec3(2, 1, 0));  // west wing, second floor: place 2
    EXPECT_TRUE(teacher->PatrolEnd);

    boards->ResetEigo();  // another room's wipe leaves this writing
    EXPECT_EQ(game::SchoolItagakiManager::ShownPieces(group), 2);
    teacher->isActionMode = Action::ItagakiRemoveKokugo;
    // The remove action wipes the group of its own subject: the count of shown pieces falls from 2
    // to 0.
    teacher->ActionCheck(Action::ItagakiRemoveKokugo, true);
    EXPECT_EQ(game::SchoolItagakiManager::ShownPieces(group), 0);
    boards->ResetKokugo();  // an already clean board stays clean
    EXPECT_EQ(game::SchoolItagakiManager::ShownPieces(group), 0);
}

TEST_F(ActionTest, ASeatedClassWithItsPropsAndATeacherAtTheBoardStepWithoutAllocating) {
    Props();
    std::vector<CharacterAI*> students;
    for (int i = 0; i < 10; ++i) {
        // Ten students in two rows of five: number 7, for example, stands at x 2 and z 4.
        const Vec3 at = kOpenGround + Vec3(static_cast<float>(i % 5), 0, 3.0f + static_cast<float>(i / 5));
        CharacterAI* ai = Body(i + 1, at);
        // The seat is at the student's own position, so it can sit down without walking first.
        ai->SitEventObj = Seat("Seat" + std::to_string(i), at);
        ai->isActionMode = Action::Sit;
        ai->nextActionMode = Action::SitActionRandom;
        ai->isMoveMode = Move::Action;
        students.push_back(ai);
    }
    CharacterAI* teacher = Body(112, kOpenGround + Vec3(0, 0, 1));
    teacher->m_RigidbodyCC->setEnabled(false);
    CharacterAI::TransformList board{engine::Ref<engine::Transform>(Point("BoardA", kOpenGround + Vec3(0, 0, 1))),
                                     engine::Ref<engine::Transform>(Point("BoardB", kOpenGround + Vec3(3, 0, 1)))};
    teacher->PatrolPoint = game::SharedData<CharacterAI::TransformList>::Make(std::move(board));
    // Two empty entries, one for each board point: the teacher passes the points but has no piece
    // to show.
    teacher->SceneObjects = game::SharedData<CharacterAI::ObjectList>::Make(CharacterAI::ObjectList(2));
    teacher->isPatrolMode = CharacterAI::PatrolMode::Point;
    // The loop keeps the teacher walking, so the measured steps include the board walk as well.
    teacher->PatrolLoop = true;
    teacher->ChangeMoveMode(Move::Itagaki);
    teacher->Patrol = true;
    Steps(2 * 151);  // seated (2 s), the desk action with its props, every slot thought once
    // Without these checks a class that never sat down or a teacher that never moved would also
    // allocate nothing, and the result would mean little.
    for (const CharacterAI* ai : students) ASSERT_TRUE(ai->m_Sit->m_Active);
    ASSERT_GT(teacher->isPatroled, 0);

    // The counter runs on from the start of the program, so only the difference counts. The first
    // round of steps has already made the props and grown the buffers; the second must get by with
    // what is there.
    const long before = kvtest::g_allocations.load();
    Steps(2 * 151);
    EXPECT_EQ(kvtest::g_allocations.load() - before, 0);
}

}  // namespace
}  // namespace aitest
