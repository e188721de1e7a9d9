// The start-up freeze of still figures: with the defaults the body is frozen, controller and
// animator are off, the behaviour pauses for 100 steps and is switched off after 1 s; the optional
// switches bring the collider back, show the model, run a named pose and hide the visibility probe.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/CharacterFreezeOnStart.h"
#include "game/npc/CharacterUnActiveOnStart.h"
#include "game/npc/HidebyOS.h"
#include "game/npc/IsRendered.h"
#include "game/npc/OnUpdateUnVisible.h"

namespace {

// Builds a figure in an inactive state, lets the test set the switches of the freeze, and only
// then wakes it. The first engine step covers the work done at the start, and a longer run
// afterwards covers what happens after the delay. Collider and model begin switched off, so that
// the optional switches have something visible to change.
class CharacterFreezeOnStartTest : public ::testing::Test {
protected:
    // A still figure: body parts, a behaviour component and the freeze, configured before it wakes.
    template <typename Configure>
    game::CharacterFreezeOnStart* Figure(Configure configure) {
        body = engine_.CreateGameObject("Figure");
        body->SetActive(false);
        body->AddComponent<engine::Rigidbody>();
        body->AddComponent<engine::CapsuleCollider>()->setEnabled(false);
        body->AddComponent<engine::Animator>();
        body->AddComponent<game::PlayerRig::Health>()->m_CurrentHealth = 100;
        body->AddComponent<game::PlayerRig::RigidbodyCharacterController>();
        engine::GameObject* mesh = engine_.CreateGameObject("Mesh");
        mesh->transform().SetParent(&body->transform(), false);
        mesh->SetActive(false);
        engine::GameObject* probe = engine_.CreateGameObject("Probe");
        probe->transform().SetParent(&body->transform(), false);
        probe->AddComponent<game::IsRendered>();
        ai = body->AddComponent<game::CharacterAI>();
        auto* freeze = body->AddComponent<game::CharacterFreezeOnStart>();
        configure(*freeze);
        body->SetActive(true);
        // Assigned after the waking but before the first step, so the freeze finds the model when
        // it starts its work.
        ai->Mesh = mesh;
        return freeze;
    }

    engine::Engine engine_;
    engine::GameObject* body = nullptr;
    game::CharacterAI* ai = nullptr;
};

TEST_F(CharacterFreezeOnStartTest, DefaultsFreezeTheBodyAndPauseThenSwitchOffTheBehaviour) {
    game::CharacterFreezeOnStart* freeze = Figure([](game::CharacterFreezeOnStart&) {});
    engine_.Step(0.02f);
    EXPECT_FALSE(freeze->enabled());
    EXPECT_EQ(body->GetComponent<engine::Rigidbody>()->constraints, engine::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(body->GetComponent<game::PlayerRig::RigidbodyCharacterController>()->enabled());
    EXPECT_FALSE(body->GetComponent<engine::Animator>()->enabled());
    // The behaviour may already have counted down a little within the same step, so the test does
    // not insist on exactly 100.
    EXPECT_GT(ai->loopWait, 90);
    EXPECT_TRUE(ai->enabled());
    EXPECT_FALSE(body->GetComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_FALSE(ai->Mesh->activeSelf());

    // 53 steps of 0.02 s in all make 1.06 s, just past the delay of 1 s.
    engine_.StepFrames(52, 0.02f);
    EXPECT_FALSE(ai->enabled());
    // Counting down by one per step would leave about 47 after 53 steps. The 0 therefore shows
    // that switching off also ends the pause, so a behaviour enabled again later would not start
    // with a rest of it.
    EXPECT_EQ(ai->loopWait, 0);
}

TEST_F(CharacterFreezeOnStartTest, OptionalSwitchesShowTheModelBringTheColliderBackAndHideTheProbe) {
    Figure([](game::CharacterFreezeOnStart& f) {
        f.AIOFF = false;
        f.AnimatorOFF = false;
        f.ColliderONAfterStart = true;
        f.MeshON = true;
        f.IsRenderOFF = true;
    });
    engine_.Step(0.02f);
    EXPECT_TRUE(body->GetComponent<engine::Animator>()->enabled());
    EXPECT_TRUE(ai->Mesh->activeSelf());
    // With AIOFF false the pause is left out as well, not just the switching off.
    EXPECT_EQ(ai->loopWait, 0);
    // Another 1.2 s takes the figure past the delay. The collider comes back and the probe goes
    // off only in this later part, so they are checked here, and the behaviour must still be
    // enabled.
    engine_.StepFrames(60, 0.02f);
    EXPECT_TRUE(body->GetComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_FALSE(body->GetComponentInChildren<game::IsRendered>(true)->enabled());
    EXPECT_TRUE(ai->enabled());
}

TEST(StartUpHelpers, HideAndDeactivateTheirObjectsOnceAsAuthored) {
    engine::Engine e;
    engine::GameObject* unactive = e.CreateGameObject("Unactive");
    auto* once = unactive->AddComponent<game::CharacterUnActiveOnStart>();
    engine::GameObject* unvisible = e.CreateGameObject("Unvisible");
    unvisible->AddComponent<game::OnUpdateUnVisible>();
    engine::GameObject* android = e.CreateGameObject("AndroidOnly");
    // Inactive while the component is added, so that the Android flag is set before the waking
    // reads it.
    android->SetActive(false);
    android->AddComponent<game::HidebyOS>()->Android = true;
    android->SetActive(true);
    engine::GameObject* other = e.CreateGameObject("OtherOS");
    other->AddComponent<game::HidebyOS>();
    e.Step(0.02f);
    EXPECT_FALSE(unactive->activeSelf());
    EXPECT_TRUE(once->Started);
    EXPECT_FALSE(once->enabled());
    EXPECT_FALSE(unvisible->activeSelf());
    EXPECT_FALSE(android->activeSelf());
    EXPECT_TRUE(other->activeSelf());

    // The component has disabled itself and stays disabled when its object is activated again, so
    // nothing hides the object a second time.
    unactive->SetActive(true);  // once only
    e.Step(0.02f);
    EXPECT_TRUE(unactive->activeSelf());
}

}  // namespace
