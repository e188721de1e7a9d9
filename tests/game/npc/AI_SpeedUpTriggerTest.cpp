// The speed-up trigger: bodies tagged "Character 1" set the speed of the behaviour component on the
// trigger's own object (and three times that on its agent); other bodies and objects without one
// change nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/npc/AI_SpeedUpTrigger.h"
#include "game/npc/CharacterAI.h"

namespace {

using engine::Vec3;

class AI_SpeedUpTriggerTest : public ::testing::Test {
protected:
    // A trigger box at the origin carrying a behaviour component (switched off) and an agent.
    game::CharacterAI* Trigger(bool withBehaviour) {
        engine::GameObject* go = engine_.CreateGameObject("SpeedUp");
        trigger_ = go;
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = {2, 2, 2};
        box->isTrigger = true;
        go->AddComponent<engine::NavMeshAgent>()->setEnabled(false);
        go->AddComponent<game::AI_SpeedUpTrigger>()->speed = 2;
        if (!withBehaviour) return nullptr;
        auto* ai = go->AddComponent<game::CharacterAI>();
        ai->setEnabled(false);
        ai->m_Agent = go->GetComponent<engine::NavMeshAgent>();
        ai->Speed = 0.5f;
        return ai;
    }

    // A small kinematic body that walks through the trigger.
    engine::GameObject* Walker(const std::string& tag) {
        engine::GameObject* go = engine_.CreateGameObject("Walker" + tag);
        go->setTag(tag);
        go->transform().setPosition({-4, 0, 0});
        go->AddComponent<engine::Rigidbody>()->isKinematic = true;
        go->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        return go;
    }

    void WalkThrough(engine::GameObject& walker) {
        for (int i = 0; i < 40; ++i) {
            walker.transform().setPosition({-4.0f + 0.2f * static_cast<float>(i), 0, 0});
            engine_.Step(0.02f);
        }
    }

    engine::Engine engine_;
    engine::GameObject* trigger_ = nullptr;
};

TEST_F(AI_SpeedUpTriggerTest, ACharacterBodySetsTheSpeedOfTheTriggersOwnBehaviour) {
    game::CharacterAI* ai = Trigger(true);
    engine::GameObject* walker = Walker("Character 1");
    auto* walkerAI = walker->AddComponent<game::CharacterAI>();
    walkerAI->setEnabled(false);
    walkerAI->Speed = 0.5f;
    WalkThrough(*walker);
    EXPECT_FLOAT_EQ(ai->Speed, 2);
    EXPECT_FLOAT_EQ(ai->m_Agent->speed, 6);
    EXPECT_FLOAT_EQ(walkerAI->Speed, 0.5f);  // the body's own behaviour is left alone
}

TEST_F(AI_SpeedUpTriggerTest, OtherBodiesAndTriggersWithoutBehaviourChangeNothing) {
    game::CharacterAI* ai = Trigger(true);
    WalkThrough(*Walker("Player"));
    EXPECT_FLOAT_EQ(ai->Speed, 0.5f);
    EXPECT_FLOAT_EQ(ai->m_Agent->speed, 3.5f);

    engine::Engine::Get().Destroy(&ai->gameObject());
    engine_.Step(0.02f);
    Trigger(false);
    game::CharacterAI* walkerAI = Walker("Character 1")->AddComponent<game::CharacterAI>();
    walkerAI->setEnabled(false);
    walkerAI->Speed = 0.5f;
    const size_t errors = engine::Log::CountAtLeast(engine::LogLevel::Error);
    WalkThrough(walkerAI->gameObject());  // nothing to set: no fault
    EXPECT_FLOAT_EQ(trigger_->GetComponent<engine::NavMeshAgent>()->speed, 3.5f);
    EXPECT_FLOAT_EQ(walkerAI->Speed, 0.5f);
    EXPECT_EQ(engine::Log::CountAtLeast(engine::LogLevel::Error), errors);
}

}  // namespace
