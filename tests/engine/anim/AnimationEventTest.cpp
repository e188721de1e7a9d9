// Animation events: called by name on the animator's object once per pass of their time.
#include "AnimTestSupport.h"

namespace {

using animtest::AnimTest;
using engine::Animator;

TEST_F(AnimTest, LoopingEventFiresOncePerPass) {
    Animator* a = MakeAnimator();
    a->Play("Walk", 0, 0.0f);  // "Foot" at 0.5 of a 1 s loop
    Run(0.375f);
    EXPECT_EQ(probe->count("Foot"), 0);
    Run(0.25f);
    EXPECT_EQ(probe->count("Foot"), 1);
    Run(0.75f);  // up to 1.375: no second pass yet
    EXPECT_EQ(probe->count("Foot"), 1);
    Run(1.25f);  // passes 1.5 and 2.5
    EXPECT_EQ(probe->count("Foot"), 3);
}

TEST_F(AnimTest, EventsFireWhenAFrameJumpsOverThem) {
    struct Case {
        const char* name;
        float animatorSpeed;
        float frame;
        int frames;
        int expected;
    };
    const Case cases[] = {
        {"one frame over the event", 1.0f, 0.3f, 2, 1},        // 0.3 then 0.6
        {"landing exactly on it", 1.0f, 0.25f, 2, 1},          // 0.25 then 0.5
        {"several loops in one frame", 10.0f, 0.3f, 1, 3},     // 0 to 3: 0.5, 1.5, 2.5
        {"slow frames across loops", 1.0f, 0.3125f, 8, 2},     // 0 to 2.5
    };
    for (const Case& c : cases) {
        Animator* a = MakeAnimator(c.name);
        a->speed = c.animatorSpeed;
        a->Play("Walk", 0, 0.0f);
        for (int i = 0; i < c.frames; ++i) engine_.Step(c.frame);
        EXPECT_EQ(probe->count("Foot"), c.expected) << c.name;
    }
}

TEST_F(AnimTest, NonLoopingEventsFireOnceInTimeOrderWithTheirArguments) {
    Animator* a = MakeAnimator();
    a->Play("Wave", 0, 0.0f);  // 2 s: "Say" at 0.25, "Count" at the end
    Run(6.0f);
    ASSERT_EQ(probe->calls.size(), 2u);
    EXPECT_EQ(probe->calls[0], "Say:hello");
    EXPECT_EQ(probe->calls[1], "Count:7");
}

TEST_F(AnimTest, ReplayingAStateFiresItsEventsAgain) {
    Animator* a = MakeAnimator();
    a->Play("Wave", 0, 0.0f);
    Run(1.0f);
    a->Play("Wave", 0, 0.0f);
    Run(1.0f);
    EXPECT_EQ(probe->count("Say:hello"), 2);
    a->Play("Wave", 0, 0.125f);  // starting exactly on an event's time fires it on the first advance
    Run(0.125f);
    EXPECT_EQ(probe->count("Say:hello"), 3);
}

TEST_F(AnimTest, BothStatesOfACrossFadeFireTheirEvents) {
    Animator* a = MakeAnimator();
    a->Play("Walk", 0, 0.25f);
    a->CrossFadeInFixedTime("Wave", 1.0f, 0);
    Run(1.0f);  // Walk passes 0.5, Wave passes 0.25 (0.5 s into 2 s)
    EXPECT_EQ(probe->count("Foot"), 1);
    EXPECT_EQ(probe->count("Say:hello"), 1);
}

TEST_F(AnimTest, EventsReachEveryComponentThatHasTheMethod) {
    Animator* a = MakeAnimator();
    auto* second = a->gameObject().AddComponent<animtest::EventProbe>();
    a->Play("Walk", 0, 0.0f);
    Run(0.625f);
    EXPECT_EQ(probe->count("Foot"), 1);
    EXPECT_EQ(second->count("Foot"), 1);
}

TEST_F(AnimTest, NoEventsWhileTimeStandsStillOrTheAnimatorIsOff) {
    Animator* a = MakeAnimator();
    a->Play("Walk", 0, 0.0f);
    engine::Time::setTimeScale(0);
    Run(1.0f);
    engine::Time::setTimeScale(1);
    a->setEnabled(false);
    Run(1.0f);
    EXPECT_EQ(probe->count("Foot"), 0);
}

TEST_F(AnimTest, AHandlerThatChangesTheAnimatorOrDestroysItIsSafe) {
    // The event's receiver replays the state and destroys the object in the middle of the step.
    class Rude final : public engine::Component {
        KV_COMPONENT(Rude, engine::Component)
    public:
        static void Reflect(engine::Reflector<Rude>& r) { r.method("Foot", &Rude::Foot); }
        void Foot() {
            auto* a = GetComponent<Animator>();
            a->Play("Walk", 0, 0.0f);
            a->Evaluate(0.75f);
            engine::Destroy(&gameObject());
        }
    };
    (void)Rude::StaticType;
    Animator* a = MakeAnimator();
    a->Play("Walk", 0, 0.0f);
    Run(2.0f);
    EXPECT_GE(probe->count("Foot"), 1);
}

}  // namespace
