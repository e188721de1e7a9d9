// Crowd relocation: a pass moves each idle, living mob last placed for another area onto that area's
// template, one mob per 0.05 s; busy or dead mobs keep their mark and are tried on a later pass.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/PathManager.h"
#include "engine/anim/SplineMove.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/character/rig/Health.h"
#include "game/conversation/ChatEvent.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/MobPeopleManager.h"
#include "game/npc/MobWayPointSearch.h"

namespace {

using game::CharacterAI;
using game::MobPeopleManager;
using Place = game::SystemManager::PlaceID;
constexpr int kMobs = 3;

// Builds three idle mobs and, for each of three areas, three switched-off templates. Mob i belongs
// to template i of an area, so the lists must stay the same length and in the same order.
class MobPeopleManagerTest : public ::testing::Test {
protected:
    MobPeopleManagerTest() {
        world = engine_.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
        engine::GameObject* obj = engine_.CreateGameObject("MobPeopleManager");
        // Switched off until the mob and template lists are complete, since the manager starts up
        // on activation and its cmax has to match the number of mobs.
        obj->SetActive(false);
        crowd = obj->AddComponent<MobPeopleManager>();
        for (int i = 0; i < kMobs; ++i) {
            engine::GameObject* mob = engine_.CreateGameObject("Mob" + std::to_string(i));
            mob->AddComponent<CharacterAI>()->isMoveMode = CharacterAI::MoveMode::Idle;
            mob->AddComponent<game::ChatEvent>()->str_Aisatu = "hello";
            mobs.push_back(mob);
            crowd->Mobs.emplace_back(mob);
            // Positions are shifted by i so that a mob put on the wrong template shows up: mob 2
            // must land on x = 302 here, not 300.
            crowd->AI_Yuhodo.emplace_back(Template("Yuhodo", i, {300.0f + i, 0, 60}));
            crowd->AI_Jutaku.emplace_back(Template("Jutaku", i, {10.0f + i, 0, -40}));
            crowd->AI_Yuenchi.emplace_back(Template("Yuenchi", i, {-100.0f - i, 0, -50}));
        }
        obj->SetActive(true);
        engine_.StepFrames(1);
    }

    // The mode, title and greeting all differ from those given to the mobs, so a copied value can
    // be told from one the mob already had.
    CharacterAI* Template(const char* area, int i, engine::Vec3 at) {
        engine::GameObject* t = engine_.CreateGameObject(std::string(area) + std::to_string(i));
        t->transform().setPosition(at);
        auto* ai = t->AddComponent<CharacterAI>();
        ai->isMoveMode = CharacterAI::MoveMode::Goto;
        ai->AItitle = std::string("Walk_") + area;
        t->AddComponent<game::ChatEvent>()->str_Aisatu = std::string("greeting of ") + area;
        // Switched off last, after its components are in place. A template lends its position and
        // settings and takes no part in the scene itself.
        t->SetActive(false);
        return ai;
    }

    // One pass: the world manager's call and the chain of delayed calls to the end of the list.
    void Pass(Place place) {
        world->m_CharaPlace = place;
        // Check deals with the first mob at once and leaves the others to delayed calls, so the
        // frames that follow are needed before results for the whole list can be read.
        crowd->Check();
        engine_.StepFrames(30);
    }

    engine::Vec3 At(int i) const { return mobs[static_cast<size_t>(i)]->transform().position(); }

    engine::Engine engine_;
    game::SystemManager* world = nullptr;
    MobPeopleManager* crowd = nullptr;
    std::vector<engine::GameObject*> mobs;
};

TEST_F(MobPeopleManagerTest, APassMovesEveryIdleMobOntoTheAreaTemplates) {
    ASSERT_EQ(crowd->cmax, kMobs);
    // Starting marks of None differ from any real area, so the first pass treats all three mobs as
    // placed elsewhere.
    ASSERT_EQ(crowd->mArea, std::vector<Place>(kMobs, Place::None));
    Pass(Place::Yuhodo);
    EXPECT_EQ(crowd->MovedCount, kMobs);
    EXPECT_EQ(At(2), (engine::Vec3{302, 0, 60}));
    EXPECT_EQ(mobs[1]->GetComponent<CharacterAI>()->AItitle, "Walk_Yuhodo") << "the template's behaviour is copied";
    EXPECT_EQ(mobs[1]->GetComponent<game::ChatEvent>()->str_Aisatu, "greeting of Yuhodo");
    EXPECT_EQ(crowd->mArea, std::vector<Place>(kMobs, Place::Yuhodo));
    EXPECT_EQ(crowd->i, 0) << "the pass ended at the end of the list";

    // The marks already equal Yuhodo, so this pass finds nothing to move and the running total
    // stays at 3 instead of reaching 6.
    Pass(Place::Yuhodo);
    EXPECT_EQ(crowd->MovedCount, kMobs) << "mobs already placed for the area are not touched";
}

// Calls Check directly instead of Pass, because Pass would run the chain to its end and hide the
// spacing between mobs.
TEST_F(MobPeopleManagerTest, OneMobIsHandledPerStepOfTheChain) {
    world->m_CharaPlace = Place::Jutaku;
    crowd->Check();
    EXPECT_EQ(crowd->MovedCount, 1);
    engine_.Step(0.03f);
    EXPECT_EQ(crowd->MovedCount, 1);
    // The two steps add up to 0.06 s. That is past the 0.05 s delay of the second mob but short of
    // the 0.10 s at which the third would follow.
    engine_.Step(0.03f);
    EXPECT_EQ(crowd->MovedCount, 2);
}

TEST_F(MobPeopleManagerTest, BusyOrDeadMobsKeepTheirMarkUntilALaterPass) {
    auto* chaser = mobs[0]->GetComponent<CharacterAI>();
    chaser->isMoveMode = CharacterAI::MoveMode::Chase;
    auto* health = mobs[1]->AddComponent<game::PlayerRig::Health>();
    // The new Health gets a frame before its value is zeroed, so that nothing it does at start-up
    // can overwrite the zero.
    engine_.StepFrames(1);
    health->m_CurrentHealth = 0;
    Pass(Place::Yuenchi);
    // Mob 0 is chasing and mob 1 has no health, which leaves mob 2 as the single move. The
    // unchanged None marks are what let a later pass pick the other two up again.
    EXPECT_EQ(crowd->MovedCount, 1);
    EXPECT_EQ(crowd->mArea[0], Place::None);
    EXPECT_EQ(crowd->mArea[1], Place::None);
    EXPECT_EQ(crowd->mArea[2], Place::Yuenchi);

    chaser->isMoveMode = CharacterAI::MoveMode::Idle;
    Pass(Place::Yuenchi);
    EXPECT_EQ(At(0), (engine::Vec3{-100, 0, -50})) << "moved once it calmed down";
    EXPECT_EQ(crowd->mArea[1], Place::None) << "still dead";
}

// A place without templates still updates the mark. Mob 0 goes Yuhodo, SchoolIn, Yuhodo without
// leaving its spot on the second pass, yet the third pass sees a differing mark and places it
// again.
TEST_F(MobPeopleManagerTest, MobsReachedWhileThePlayerIsAtSchoolAreOnlyMarked) {
    Pass(Place::Yuhodo);
    const engine::Vec3 street = At(0);
    Pass(Place::SchoolIn);
    EXPECT_EQ(At(0), street) << "no templates at school: the mob stays in the streets";
    EXPECT_EQ(crowd->mArea[0], Place::SchoolIn);
    // The total is taken after the school pass, so the check below counts the moves of the return
    // alone.
    const int moved = crowd->MovedCount;
    Pass(Place::Yuhodo);
    EXPECT_EQ(crowd->MovedCount, moved + kMobs) << "back in the streets, every mob is placed again";
}

}  // namespace

namespace {

TEST(MobWayPointSearchTest, SendsTheMobAlongTheSchoolEntrancePathOnce) {
    engine::Engine engine;
    // The path is not handed to the search component anywhere in this test, so the component has
    // to find it in the scene.
    engine::GameObject* pathObj = engine.CreateGameObject("SchoolIN1");
    auto* path = pathObj->AddComponent<engine::PathManager>();
    for (float z : {10.0f, 20.0f}) {
        engine::GameObject* p = engine.CreateGameObject("P");
        p->transform().setPosition({0, 0, z});
        path->waypoints.emplace_back(&p->transform());
    }
    engine::GameObject* mob = engine.CreateGameObject("Mob");
    auto* mover = mob->AddComponent<engine::SplineMove>();
    auto* search = mob->AddComponent<game::MobWayPointSearch>();
    engine.StepFrames(1);
    search->NextWayPoint();
    EXPECT_TRUE(mover->isMoving());
    // Without a loop the mover stops at the last waypoint, which is why the final position can be
    // compared with z = 20. With moveToPath set, the way from the mob to the first waypoint is
    // travelled too.
    EXPECT_EQ(mover->loopType, engine::SplineLoopType::None);
    EXPECT_TRUE(mover->moveToPath);
    EXPECT_FLOAT_EQ(mover->speed, 3);
    engine.StepFrames(600);
    EXPECT_TRUE(mover->hasEnded());
    EXPECT_NEAR(mob->transform().position().z, 20, 0.01);
}

}  // namespace
