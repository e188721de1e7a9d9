// Playback of the animator: state changes, cross-fades, normalized time, parameters, time modes,
// culling and bones.
#include <cmath>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/render/MeshRenderer.h"

namespace animtest {
// Drives animators from the shared fixture through their public calls, with Run moving engine time
// between a call and its check. Most cases read a layer's current state info, where normalizedTime
// counts lengths of the state, not seconds. Layers play independently, so several tests check that
// a call for one leaves the other as it was. Refused calls are checked by the growth of Warnings()
// since a count taken earlier in the same test. EventProbe is registered here rather than in the
// support header that several test files include; the tween tests use it as an owner component.
KV_REGISTER_COMPONENT(EventProbe);
}  // namespace animtest

namespace {

using animtest::AnimTest;
using engine::Animator;
using engine::AnimatorCullingMode;
using engine::AnimatorUpdateMode;
using engine::HumanBodyBones;

TEST_F(AnimTest, StartsInEachLayersDefaultState) {
    Animator* a = MakeAnimator();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // IsName takes both the bare state name and the path with the layer's name in front.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Hold"));  // first state when none is named
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->GetLayerIndex("Upper"), 1);
}

// Time is not clamped at the end of a state that does not loop: 3 s of a 2 s state read as 1.5, so
// a caller can tell that it has finished by a value of 1 or more.
TEST_F(AnimTest, NonLoopingNormalizedTimeKeepsGrowingPastOne) {
    Animator* a = MakeAnimator();
    a->Play("Wave");  // 2 s long
    Run(3.0f);
    auto info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Wave"));
    EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_FALSE(info.loop);
}

// Expected value is seconds times animator speed times state speed, divided by the length. For
// "Run" that is 1 * 1 * 2 / 0.5 = 4, and for "Wave" at animator speed 2 it is 1 * 2 / 2 = 1.
TEST_F(AnimTest, NormalizedTimeFollowsStateAndAnimatorSpeed) {
    struct Case {
        const char* state;
        float animatorSpeed;
        float seconds;
        float expected;
    };
    const Case cases[] = {
        {"Idle", 1.0f, 2.5f, 2.5f},  // looping: the integer part counts the loops
        {"Run", 1.0f, 1.0f, 4.0f},   // 0.5 s long at state speed 2
        {"Idle", 0.5f, 2.0f, 1.0f},  // animator speed scales everything
        {"Wave", 2.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Animator* a = MakeAnimator();
        a->speed = c.animatorSpeed;
        // The explicit start time matters for the "Idle" rows: Idle is already playing by default,
        // and Play without a time would leave it running.
        a->Play(c.state, 0, 0.0f);
        Run(c.seconds);
        EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, c.expected, 1e-4f) << c.state;
    }
}

// Play without a time is a no-op for the state already playing, so code may ask for the same state
// every frame without holding it at its first pose. Passing a time forces the jump, even within
// the same state.
TEST_F(AnimTest, PlayWithoutTimeKeepsARunningStateAndRestartsWithTime) {
    Animator* a = MakeAnimator();
    a->Play("Walk");
    Run(0.5f);
    a->Play("Walk");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    a->Play("Walk", 0, 0.0f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-6f);
    // Layer -1 leaves the choice of layer to the animator. The time is normalized, so 0.75 starts
    // three quarters of the way through, whatever the length.
    a->Play("Walk", -1, 0.75f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-6f);
}

TEST_F(AnimTest, PlayFindsTheLayerOfTheStateAndByHash) {
    Animator* a = MakeAnimator();
    // With no layer given, the animator searches for one that has the state. Only the layer found
    // changes, so layer 0 stays in Idle.
    a->Play("Raise");  // only the upper layer has it
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Raise"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // A hash of the short name works in place of the string. HasState below also accepts the hash
    // of the path that includes the layer name.
    a->Play(engine::AnimatorController::StringToHash("Walk"), 0);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Move"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).shortNameHash, engine::AnimatorController::StringToHash("Walk"));
    EXPECT_TRUE(a->HasState(0, engine::AnimatorController::StringToHash("Base Layer.Run")));
}

// A request that can't be met must leave the running state alone and log exactly one warning.
// Three such requests follow the baseline count, hence before + 3.
TEST_F(AnimTest, UnknownStateIsLoggedAndChangesNothing) {
    Animator* a = MakeAnimator();
    a->Play("Walk");
    size_t before = Warnings();
    a->Play("Dance");
    // Naming a layer turns off the search that found "Raise" in the earlier test: the state has to
    // be on that very layer.
    a->Play("Raise", 0);  // exists, but on another layer
    a->CrossFade("Dance", 0.2f);
    EXPECT_EQ(Warnings(), before + 3);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_FALSE(a->IsInTransition(0));
}

TEST_F(AnimTest, CrossFadeReportsTheTransitionUntilItsDurationHasPassed) {
    Animator* a = MakeAnimator();
    a->Play("Wave", 0, 0.0f);  // 2 s long: a normalized duration of 0.25 lasts 0.5 s
    a->CrossFade("Walk", 0.25f, 0);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_FALSE(a->IsInTransition(1));
    // While a fade runs, the state being left stays the current one and the target is reported as
    // the next. Code that waits for a state to become current therefore waits until the fade is
    // over.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Walk"));
    Run(0.375f);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_NEAR(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.375f, 1e-4f);  // both states advance
    // This brings the run to 0.375 + 0.125 = 0.5 s, the full fade. The target then becomes current
    // and keeps the time it gained while fading in, so it reads 0.5 and does not start again from
    // 0.
    Run(0.125f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // Outside a transition there is no next state, and its info is returned as not valid. Check
    // valid() before using the other fields.
    EXPECT_FALSE(a->GetNextAnimatorStateInfo(0).valid());
}

TEST_F(AnimTest, CrossFadeInFixedTimeCountsSecondsAndPlayEndsATransition) {
    Animator* a = MakeAnimator();
    // Here the duration is in seconds and does not depend on the length of the state being left:
    // halfway at 0.125 s, over at 0.25 s.
    a->CrossFadeInFixedTime("Walk", 0.25f, 0);
    Run(0.125f);
    EXPECT_TRUE(a->IsInTransition(0));
    Run(0.125f);
    EXPECT_FALSE(a->IsInTransition(0));

    // Walk is current at this point and a fade to Run has just begun. Play drops both at once,
    // without waiting for a step: the fade is gone and Idle is current.
    a->CrossFadeInFixedTime("Run", 1.0f, 0);
    a->Play("Idle", 0, 0.0f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimTest, CrossFadeToTheStatePlayingOrAZeroDurationStartsNoTransition) {
    Animator* a = MakeAnimator();
    // Idle is the state already playing, so fading to it would blend a state with itself; the
    // request starts nothing.
    a->CrossFade("Idle", 0.5f, 0);
    EXPECT_FALSE(a->IsInTransition(0));
    // A zero duration acts as a direct switch. Walk is current before any time has passed, so no
    // fade of no length is left for the next step to finish.
    a->CrossFade("Walk", 0.0f, 0);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

// The expected first values, 0.5, 3 and false, come from the fixture's controller. Each setter is
// then read back with no step between, so a new value is visible at once.
TEST_F(AnimTest, ParametersStartAtTheirDefaultsAndKeepWhatIsSet) {
    Animator* a = MakeAnimator();
    EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.5f);
    EXPECT_EQ(a->GetInteger("State"), 3);
    EXPECT_FALSE(a->GetBool("Open"));
    a->SetFloat("Forward", 2.0f);
    a->SetInteger("State", 5);
    a->SetBool("Open", true);
    a->SetTrigger("Jump");
    EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 2.0f);
    // A parameter can be reached by name or by the hash of its name, and both lead to the same
    // value: one form sets it and the other reads it, in both directions.
    EXPECT_EQ(a->GetInteger(engine::AnimatorController::StringToHash("State")), 5);
    EXPECT_TRUE(a->GetBool("Open"));
    // A trigger has no getter of its own here. It reads as a bool, true after SetTrigger and false
    // after ResetTrigger.
    EXPECT_TRUE(a->GetBool("Jump"));
    a->ResetTrigger("Jump");
    EXPECT_FALSE(a->GetBool("Jump"));
    a->SetInteger(engine::AnimatorController::StringToHash("State"), 1);
    EXPECT_EQ(a->GetInteger("State"), 1);
}

TEST_F(AnimTest, UnknownOrMistypedParametersAreLoggedAndLeaveValuesAlone) {
    Animator* a = MakeAnimator();
    size_t before = Warnings();
    a->SetFloat("Missing", 1.0f);
    // The value is not converted to the parameter's own type. The call is refused, and "State"
    // still holds its default 3 below.
    a->SetFloat("State", 9.0f);   // an int parameter
    a->SetBool("Forward", true);  // a float parameter
    // Reading an unknown parameter gives 0 and logs a warning as well, which makes the fourth
    // after the three refused setters.
    EXPECT_EQ(a->GetInteger("Missing"), 0);
    EXPECT_EQ(Warnings(), before + 4);
    EXPECT_EQ(a->GetInteger("State"), 3);
    EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.5f);
}

TEST_F(AnimTest, DampedSetFloatApproachesTheValueWithoutOvershoot) {
    Animator* a = MakeAnimator();
    // The form with two arguments sets the value at once. It is needed because the default is 0.5
    // and the climb should start from 0.
    a->SetFloat("Forward", 0.0f);
    float last = 0;
    // The damping time is 0.1 and each call passes its own 0.02 time step, so the value moves
    // without the engine being stepped. Sixty calls cover 1.2 s, twelve damping times, enough to
    // come within 0.001 of the target. Each step may only rise and must stay at or below 1.
    for (int i = 0; i < 60; ++i) {
        a->SetFloat("Forward", 1.0f, 0.1f, 0.02f);
        float now = a->GetFloat("Forward");
        EXPECT_GE(now, last);
        EXPECT_LE(now, 1.0f);
        last = now;
    }
    EXPECT_NEAR(last, 1.0f, 1e-3f);
    a->SetFloat("Forward", 0.0f, 0.1f, 0.02f);
    EXPECT_GT(a->GetFloat("Forward"), 0.5f);  // one damped step moves only part of the way
}

TEST_F(AnimTest, DisabledOrCulledAnimatorDoesNotAdvance) {
    Animator* always = MakeAnimator("Always");
    Animator* culled = MakeAnimator("Culled");
    Animator* updateCulled = MakeAnimator("UpdateCulled");
    Animator* disabled = MakeAnimator("Disabled");
    Animator* inactive = MakeAnimator("Inactive");
    culled->cullingMode = AnimatorCullingMode::CullCompletely;
    updateCulled->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    // The visibility message is sent by hand, so these three are equally out of sight and differ
    // only in culling mode. CullUpdateTransforms still advances the state's time; CullCompletely
    // stops it.
    for (Animator* a : {always, culled, updateCulled}) a->OnBecameInvisible();
    disabled->setEnabled(false);
    inactive->gameObject().SetActive(false);
    Run(0.5f);
    EXPECT_NEAR(always->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(updateCulled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // Compared exactly, because a stopped animator should not have taken even one small step.
    EXPECT_EQ(culled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(disabled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(inactive->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    // Both go on from where they stood. After 0.25 s they read 0.25 and not 0.75: time spent
    // culled or disabled is not made up.
    culled->OnBecameVisible();
    disabled->setEnabled(true);
    Run(0.25f);
    EXPECT_NEAR(culled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
    EXPECT_NEAR(disabled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
}

// No visibility message is sent by hand here. The renderer sits on a child object, so the animator
// has to work out its own visibility from what is below it.
TEST_F(AnimTest, CullCompletelyFollowsTheRenderersBelowTheAnimator) {
    Animator* culled = MakeAnimator("Culled");
    culled->cullingMode = AnimatorCullingMode::CullCompletely;
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->transform().SetParent(&culled->transform(), false);
    body->AddComponent<engine::MeshRenderer>();  // no camera sees it
    Run(0.5f);
    EXPECT_FALSE(culled->isVisible());
    EXPECT_EQ(culled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // The mode can change while the animator is out of sight. Only the second half second counts,
    // so the result is 0.5 and not 1.
    culled->cullingMode = AnimatorCullingMode::AlwaysAnimate;
    Run(0.5f);
    EXPECT_NEAR(culled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

// All three animators run for the same time and differ only in their clock. With the time scale at
// 1 the clocks agree; the second part, at scale 0, tells them apart.
TEST_F(AnimTest, UpdateModesChooseTheClock) {
    Animator* normal = MakeAnimator("Normal");
    Animator* unscaled = MakeAnimator("Unscaled");
    Animator* physics = MakeAnimator("Physics");
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    physics->updateMode = AnimatorUpdateMode::AnimatePhysics;
    Run(0.5f);
    EXPECT_NEAR(normal->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // Physics time moves in whole fixed steps, so part of the run may not have been played yet.
    // The wide tolerance leaves room for that remainder.
    EXPECT_NEAR(physics->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.021f);  // whole fixed steps

    // At scale 0 the normal and the physics clock both stand still, while the unscaled one goes on
    // from 0.5 to 1.
    engine::Time::setTimeScale(0);
    Run(0.5f);
    EXPECT_NEAR(normal->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4f);
    EXPECT_NEAR(physics->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.021f);
}

// No controller is set on this component. Play logs one warning, and the queries answer with an
// invalid info, false and 0 instead of failing, so callers need no check of their own before
// asking.
TEST_F(AnimTest, WithoutAControllerTheAnimatorIsInertAndSaysWhy) {
    engine::GameObject* go = engine::GameObject::Create("Prop");
    auto* a = go->AddComponent<Animator>();
    size_t before = Warnings();
    a->Play("Idle");
    EXPECT_EQ(Warnings(), before + 1);
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).valid());
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(a->layerCount(), 0);
    Run(0.25f);  // and it steps without harm
}

TEST_F(AnimTest, ChangingTheControllerNameRebindsToTheNewAsset) {
    std::string error;
    // A controller with a single layer and a single state, and no default named, so "Closed" is
    // where it must start. It has one layer where the fixture's has two, which makes the change
    // visible in layerCount() as well.
    auto door = engine::AnimatorController::FromJson(
        "test/Door", R"({"layers": [{"name": "Base Layer", "states": [{"name": "Closed"}]}]})", error);
    ASSERT_TRUE(door) << error;
    // Putting the asset in the cache under this name lets the animator find it by the string
    // assigned below.
    engine::AnimatorController::AddToCache("test/Door", door);
    Animator* a = MakeAnimator();
    a->Play("Walk");
    // Assigning the name is all a caller does; no rebind call follows, and the result is checked
    // after some time has run. Walk and the second layer belong to the old controller and must
    // both be gone.
    a->controller = "test/Door";
    Run(0.125f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    EXPECT_EQ(a->layerCount(), 1);
}

TEST_F(AnimTest, BonesAreFoundThroughTheBoneMap) {
    // These pin the enum's numbers at compile time. Inserting or reordering a bone would shift the
    // ones after it, and the build stops here instead of the numbers changing unnoticed.
    static_assert(static_cast<int>(HumanBodyBones::Hips) == 0);
    static_assert(static_cast<int>(HumanBodyBones::Head) == 10);
    static_assert(static_cast<int>(HumanBodyBones::LeftEye) == 21);
    static_assert(static_cast<int>(HumanBodyBones::UpperChest) == 54);
    Animator* a = MakeAnimator();
    engine::Transform* parent = &a->transform();
    // Each bone becomes the parent of the next, giving one chain below the animator. The paths in
    // the bone map start below the animator's own object, so the head is reached by naming every
    // bone on the way.
    for (const char* name : {"Hips", "Spine", "Chest", "Neck", "Head"}) {
        engine::GameObject* bone = engine::GameObject::Create(name);
        bone->transform().SetParent(parent, false);
        parent = &bone->transform();
    }
    a->bones = {{HumanBodyBones::Hips, "Hips"},
                {HumanBodyBones::Head, "Hips/Spine/Chest/Neck/Head"},
                {HumanBodyBones::Jaw, "Hips/Spine/Jaw"}};
    engine::Transform* head = a->GetBoneTransform(HumanBodyBones::Head);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->name(), "Head");
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Hips)->name(), "Hips");
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Jaw), nullptr);      // mapped to a path that is not there
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::LeftEye), nullptr);  // not mapped
    // LastBone and the negative cast below are not usable bones. Both must give null, as an
    // unmapped bone does.
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::LastBone), nullptr);
    EXPECT_EQ(a->GetBoneTransform(static_cast<HumanBodyBones>(-3)), nullptr);
}

TEST_F(AnimTest, RunnerSeesStateAndCanPlayByName) {
    Animator* a = MakeAnimator();
    const engine::ComponentType& type = Animator::StaticType();
    const engine::MethodInfo* play = type.findMethod("Play");
    ASSERT_NE(play, nullptr);
    // Goes through the method table by name, with the state name wrapped in a Value, in place of a
    // direct C++ call. The reflected "state" field read afterwards holds the name of the state now
    // playing.
    engine::Engine::Get().CallMethod(*a, "Play", engine::Value("Walk"));
    const engine::FieldInfo* state = type.findField("state");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(engine::ReadField(*state, static_cast<engine::Component*>(a), nullptr).asString(), "Walk");
}

}  // namespace

namespace {

// The state-exit hook: called when the named state is left by a new state or by the end of a
// cross-fade, once per leaving, on that layer only; not for a state asked for again; gone once removed.
using animtest::AnimTest;

TEST_F(AnimTest, AStateExitHookRunsWhenItsStateIsLeft) {
    engine::Animator* a = MakeAnimator();
    std::vector<int> exits;
    // The hook runs inside later calls and inside Run, so it writes to a local that outlives them.
    // Keep the returned id, because RemoveStateExitHook takes that and not the state's name.
    const int id = a->AddStateExitHook("Walk", [&](engine::Animator&, int layer) { exits.push_back(layer); });
    a->Play("Walk", 0);
    a->Play("Walk", 0);
    EXPECT_TRUE(exits.empty()) << "asking again for the same state leaves nothing";
    // A direct Play leaves Walk at once, so the hook has already run when the call returns, with
    // no step needed.
    a->Play("Run", 0);
    EXPECT_EQ(exits, std::vector<int>{0});
    a->Play("Walk", 0);
    // The fade lasts 0.5 s. After 0.25 s Walk is still the current state and the count stays at 1;
    // the next run takes the total to 0.75 s, past the end, and the second exit is counted.
    a->CrossFadeInFixedTime("Idle", 0.5f, 0);
    Run(0.25f);
    EXPECT_EQ(exits.size(), 1u) << "still fading out";
    Run(0.5f);
    EXPECT_EQ(exits.size(), 2u) << "left when the fade ends";
    // Leaving Raise on layer 1 is a real exit, but the hook was added for "Walk" and must ignore
    // it.
    a->Play("Raise", 1);
    a->Play("Hold", 1);
    EXPECT_EQ(exits.size(), 2u) << "another state's leaving";
    a->RemoveStateExitHook(id);
    // Walk is entered and left once more after the removal, so a hook still in place would raise
    // the count to 3.
    a->Play("Walk", 0);
    a->Play("Idle", 0);
    EXPECT_EQ(exits.size(), 2u);
}

}  // namespace
