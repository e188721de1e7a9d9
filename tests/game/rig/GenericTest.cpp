// Named animations on the controller: GenericAnime's start, replace and auto-stop rules, the Generic
// abilities found by name, and the order in which all abilities stop.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/Abilities/Fall.h"
#include "game/character/rig/Abilities/Generic.h"
#include "game/character/rig/Abilities/GenericAnime.h"
#include "game/character/rig/EventHandler.h"
#include "game/rig/RigFixture.h"

namespace rigtest {
namespace {

using game::PlayerRig::Ability;
using game::PlayerRig::EventHandler;
using game::PlayerRig::Abilities::Generic;
using game::PlayerRig::Abilities::GenericAnime;

// Runs named animations on a body built from this ability text and watches when they start,
// replace each other and stop. GenericAnime is one slot that takes a state name at each start,
// while each Generic has a fixed name and state and can run beside it. Tests start them through
// the controller, advance the scene with MoveSteps and read the active flags, the animator's state
// and the OnAbilityStop event. The order of the entries matters: it sets the indices in the
// generics list, which name is found first and the order of stopping.
constexpr const char* kGenerics = R"(
  {"type": "GenericAnime"},
  {"type": "Generic", "GenericName": "Wave", "m_BaseStateName": "Wave", "m_ID": 7},
  {"type": "Generic", "GenericName": "Bow", "m_BaseStateName": "Bow", "m_StopOnStateComplete": false},
  {"type": "Generic", "GenericName": "Wave", "m_BaseStateName": "Bow"},)";

class GenericTest : public RigTest {
protected:
    void SetUp() override {
        RigTest::SetUp();
        body = TextBody("Actor", {0, 0.05f, 0}, kGenerics);
        ASSERT_TRUE(body);
        anime = body->GetAbility<GenericAnime>();
        ASSERT_TRUE(anime);
        // The tests rely on text order: 0 is the first Wave, 1 is Bow, and 2 is the second Wave,
        // which plays the Bow state.
        body->gameObject().GetComponents<Generic>(generics);
        ASSERT_EQ(generics.size(), 3u);
        animator = body->gameObject().GetComponent<Animator>();
        // A few steps without input let the body come to rest before a test begins.
        MoveSteps(*body, 0, 0, 5);
    }
    // Steps until the named animation stops (or the limit); returns the steps it stayed active.
    int StepsUntilStopped(int limit) {
        int n = 0;
        // The limit keeps an animation that does not end from hanging the test. Reaching it looks
        // like any other count, so callers also check m_Active.
        while (anime->m_Active && n < limit) {
            MoveSteps(*body, 0, 0, 1);
            ++n;
        }
        return n;
    }

    RigidbodyCharacterController* body = nullptr;
    GenericAnime* anime = nullptr;
    std::vector<Generic*> generics;
    Animator* animator = nullptr;
};

TEST_F(GenericTest, AShortClipStillRunsThirtyStepsThenStopsByItself) {
    // The last flag asks for the automatic stop; the one before it says whether the body may move.
    body->TryStartGenericAnime("Short", "", true, true, true);
    ASSERT_TRUE(anime->m_Active);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name(), "Movement") << "blending in";
    int steps = StepsUntilStopped(200);
    EXPECT_FALSE(anime->m_Active);
    EXPECT_GE(steps, GenericAnime::kMinSteps);
    // Two steps of slack, so 30 to 32 pass: it is the minimum that ends this run and not the
    // clip's length.
    EXPECT_LE(steps, GenericAnime::kMinSteps + 2);
    // 15 steps are 0.3 s, enough for the 0.2 s blend back.
    MoveSteps(*body, 0, 0, 15);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name(), "Movement") << "back to the default state";
}

TEST_F(GenericTest, ALongClipStopsWhenItsStateHasPlayedThrough) {
    body->TryStartGenericAnime("Long", "Long", true, true, true);
    int steps = StepsUntilStopped(400);
    EXPECT_FALSE(anime->m_Active);
    // 0.2 s of blend, then 2 s of clip, at 0.02 s a step.
    EXPECT_GE(steps, 100);
    // Blend and clip together take 2.2 s, or 110 steps. The lower bound of 100 allows for a clip
    // that already plays during the blend, and this one leaves 5 steps of slack.
    EXPECT_LE(steps, 115);
}

TEST_F(GenericTest, WithoutAutoStopItRunsUntilStopped) {
    body->TryStartGenericAnime("Short", "", true, true, false);
    // 4 s, far longer than the minimum and the clip, so only the missing flag can be keeping it
    // active.
    MoveSteps(*body, 0, 0, 200);
    EXPECT_TRUE(anime->m_Active);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name(), "Short");
    body->TryStopGenericAnime();
    EXPECT_FALSE(anime->m_Active);
}

TEST_F(GenericTest, ASecondStartReplacesTheRunningAnimationAtOnce) {
    int stops = 0;
    EventHandler::RegisterEvent<Ability*>(&body->gameObject(), "OnAbilityStop",
                                          std::function<void(Ability* const&)>([&](Ability* const& a) {
                                              // Other abilities raise the same event, so only
                                              // stops of this one are counted.
                                              if (a == anime) ++stops;
                                          }));
    // Started without the automatic stop, so that the one stop counted below can only come from
    // the second start.
    body->TryStartGenericAnime("Long", "", true, true, false);
    MoveSteps(*body, 0, 0, 40);
    // After 40 steps the counter stands at 30: it halts at the minimum and does not run on.
    EXPECT_EQ(anime->m_WaitForTransition, GenericAnime::kMinSteps);
    body->TryStartGenericAnime("Short", "Short", false, false, true);
    // No step has passed since the call, so the stop happened inside the start itself.
    EXPECT_EQ(stops, 1) << "the first was stopped";
    EXPECT_TRUE(anime->m_Active);
    EXPECT_EQ(anime->m_BaseStateName, "Short");
    EXPECT_EQ(anime->m_UpperBodyStateName, "Short");
    EXPECT_FALSE(anime->CanMove);
    EXPECT_EQ(anime->m_WaitForTransition, 0) << "the minimum counts again";
    MoveSteps(*body, 0, 0, 15);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name(), "Short");
    // 15 of the 30 steps have already been used, so at least 15 must remain. A counter carried
    // over from the first animation would end it sooner.
    EXPECT_GE(StepsUntilStopped(200), GenericAnime::kMinSteps - 15) << "the minimum holds for the new one too";
}

TEST_F(GenericTest, AnAnimationThatMayNotMoveHoldsTheBodyInPlace) {
    body->TryStartGenericAnime("Long", "", true, false, false);
    Vec3 at = body->transform().position();
    // Full forward input for 0.8 s, which may shift the body by less than 0.05. The same input
    // after the restart must carry it more than 1 forward, so the flag makes the difference.
    MoveSteps(*body, 0, 1, 40);
    EXPECT_LT(glm::length(body->transform().position() - at), 0.05f);
    body->TryStopGenericAnime();
    body->TryStartGenericAnime("Long", "", true, true, false);
    MoveSteps(*body, 0, 1, 40);
    EXPECT_GT(body->transform().position().z, at.z + 1);
}

TEST_F(GenericTest, TryStartGenericFindsTheFirstAbilityOfThatName) {
    EXPECT_FALSE(body->TryStartGeneric("Nobody"));
    EXPECT_EQ(body->ActiveAbilityNames(), "") << "an unknown name starts nothing";

    EXPECT_TRUE(body->TryStartGeneric("Wave"));
    EXPECT_TRUE(generics[0]->m_Active);
    EXPECT_FALSE(generics[2]->m_Active) << "only the first of the name";
    int steps = 0;
    while (generics[0]->m_Active && steps < 200) {
        MoveSteps(*body, 0, 0, 1);
        ++steps;
    }
    EXPECT_FALSE(generics[0]->m_Active) << "stops when its state has played through";
    EXPECT_GE(steps, 25);  // the 0.5 s clip (it already plays during the blend into it)
}

TEST_F(GenericTest, GenericStopsByNameByEventAndAllAtOnce) {
    ASSERT_TRUE(body->TryStartGeneric("Bow"));
    // 2 s without a stop, because this entry switches off stopping on completion.
    MoveSteps(*body, 0, 0, 100);
    EXPECT_TRUE(generics[1]->m_Active) << "no stop on completion";
    body->TryStopGeneric("Bow");
    EXPECT_FALSE(generics[1]->m_Active);

    GameObject* go = &body->gameObject();
    ASSERT_TRUE(body->TryStartGeneric("Wave"));
    // The event reaches the running ability, which compares the number with its own 7 and ignores
    // 3.
    EventHandler::ExecuteEvent(go, "OnGenericAbilityStopID", 3);
    EXPECT_TRUE(generics[0]->m_Active) << "another ID";
    EventHandler::ExecuteEvent(go, "OnGenericAbilityStopID", 7);
    EXPECT_FALSE(generics[0]->m_Active);
    // The handlers live only while the ability runs. Left behind, they would pile up with each
    // start and call an ability that is no longer active.
    EXPECT_EQ(EventHandler::HandlerCount(go, "OnGenericAbilityStop"), 0) << "unregistered on stop";

    // Two Generics run at once here, so the single call below has to stop more than the first one
    // it finds.
    ASSERT_TRUE(body->TryStartGeneric("Wave"));
    ASSERT_TRUE(body->TryStartGeneric("Bow"));
    body->TryStopAllGeneric();
    for (Generic* g : generics) EXPECT_FALSE(g->m_Active);
}

TEST_F(GenericTest, TryStopAllAbilitiesStopsFromTheLastToTheFirst) {
    std::vector<std::string> order;
    EventHandler::RegisterEvent<Ability*>(
        &body->gameObject(), "OnAbilityStop",
        std::function<void(Ability* const&)>([&](Ability* const& a) { order.push_back(std::to_string(a->m_Index)); }));
    body->TryStartGenericAnime("Long", "", true, true, false);
    ASSERT_TRUE(body->TryStartGeneric("Wave"));
    ASSERT_TRUE(body->TryStartGeneric("Bow"));
    EXPECT_EQ(body->ActiveAbilityNames(), "GenericAnime,Generic:Wave,Generic:Bow");
    body->TryStopAllAbilities();
    // These are places in the controller's ability list: Bow 3, Wave 2, GenericAnime 1. Stopping
    // runs backwards through that list.
    EXPECT_EQ(order, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(body->ActiveAbilityNames(), "");
}

TEST_F(GenericTest, TryStartGenericAnimeStopsAFall) {
    body->SetPosition({0, 6, 0});
    // 0.4 s after being put 6 up, the body is still in the air and Fall is running.
    MoveSteps(*body, 0, 0, 20);
    ASSERT_TRUE(body->m_Fall->m_Active);
    body->TryStartGenericAnime("Long", "", true, true, false);
    // Nothing has landed yet: the start call itself ended the fall, so that both do not drive the
    // body together.
    EXPECT_FALSE(body->m_Fall->m_Active);
    EXPECT_TRUE(anime->m_Active);
}

TEST_F(GenericTest, AGenericEndingOffScreenSwitchesTheAnimatorOff) {
    RigidbodyCharacterController* seen = TextBody("Seen", {4, 0.05f, 0}, kGenerics);
    ASSERT_TRUE(seen);
    auto* status = body->gameObject().GetComponent<game::CharacterStatus>();
    auto* probe = body->gameObject().AddComponent<SkinnedMeshRenderer>();
    // Has to be set before the stop, which looks at this renderer to decide whether the body is on
    // screen.
    status->m_SkinnedMeshBody = Ref<SkinnedMeshRenderer>(probe);  // never seen by a camera here
    ASSERT_TRUE(body->TryStartGeneric("Bow"));
    body->TryStopGeneric("Bow");
    EXPECT_FALSE(animator->enabled());

    // The counterpart: this body's status was given no renderer, so there is nothing to tell that
    // it is out of view and its animator stays on.
    ASSERT_TRUE(seen->TryStartGeneric("Bow"));
    seen->TryStopGeneric("Bow");
    EXPECT_TRUE(seen->gameObject().GetComponent<Animator>()->enabled()) << "no probe: it keeps animating";
}

}  // namespace
}  // namespace rigtest
