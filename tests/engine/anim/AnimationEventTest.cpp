// Animation events: called by name on the animator's object once per pass of their time.
#include "AnimTestSupport.h"

namespace animtest {

// Replays its own animator from inside an event, then destroys its object on the next call.
class Replayer final : public engine::Component {
    KV_COMPONENT(Replayer, engine::Component)
public:
    static void Reflect(engine::Reflector<Replayer>& r) { r.method("Foot", &Replayer::Foot); }
    void Foot() {
        if (++calls > 1) {
            engine::Destroy(&gameObject());
            return;
        }
        if (auto* a = GetComponent<engine::Animator>()) {
            a->Play("Walk", 0, 0.0f);
            a->Evaluate(0.75f);
        }
    }
    static inline int calls = 0;
};
KV_REGISTER_COMPONENT(Replayer);

}  // namespace animtest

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
        {"one frame over the event", 1.0f, 0.3f, 2, 1},     // 0.3 then 0.6
        {"landing exactly on it", 1.0f, 0.25f, 2, 1},       // 0.25 then 0.5
        {"several loops in one frame", 10.0f, 0.3f, 1, 3},  // 0 to 3: 0.5, 1.5, 2.5
        {"slow frames across loops", 1.0f, 0.3125f, 7, 2},  // 0 to 2.1875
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
    a->Play("Wave", 0, 0.25f);  // starting exactly on an event's time fires it on the first advance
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

TEST_F(AnimTest, AHandlerThatReplaysTheAnimatorAndDestroysItIsSafe) {
    animtest::Replayer::calls = 0;
    Animator* a = MakeAnimator();
    a->gameObject().AddComponent<animtest::Replayer>();
    a->Play("Walk", 0, 0.0f);
    engine::Ref<engine::GameObject> body(&a->gameObject());
    Run(2.0f);
    EXPECT_FALSE(body);
    // The first call replays and jumps over the event again: that pass fires in the same step.
    EXPECT_EQ(animtest::Replayer::calls, 2);
}

}  // namespace
