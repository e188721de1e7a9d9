/*
 * Steps an engine by fixed frames to check when coroutines resume and when delayed or repeated
 * method calls run. Waiter supplies both: Steps logs a word after each kind of wait, and Tick and
 * Count change a counter, so the tests read progress from log and ticks. StartCoroutine, Invoke
 * and SendMessage find these methods by the names given in Reflect. Further tests change the time
 * scale, or deactivate or destroy the target, and check what is left waiting.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

using namespace engine;
using coretest::Journal;

namespace {

class Waiter : public Component {
    KV_COMPONENT(Waiter, Component)
public:
    static void Reflect(Reflector<Waiter>& r) {
        r.method("Tick", &Waiter::Tick).method("Count", &Waiter::Count).method("Steps", &Waiter::Steps);
    }
    void Tick() { ++ticks; }
    void Count(int by) { ticks += by; }
    Routine Steps() {
        log.push_back("begin");
        co_await NextFrame{};
        log.push_back("frame");
        co_await WaitForSeconds{0.5f};
        log.push_back("scaled");
        co_await WaitForSecondsRealtime{0.5f};
        log.push_back("real");
        co_await WaitUntil{[this] { return go; }};
        log.push_back("until");
        // Child is awaited directly and needs no entry in Reflect; Steps goes on only when it has
        // finished.
        co_await Child();
        log.push_back("after child");
    }
    Routine Child() {
        log.push_back("child");
        co_await NextFrame{};
        log.push_back("child end");
    }
    int ticks = 0;
    bool go = false;
    std::vector<std::string> log;
};
KV_REGISTER_COMPONENT(Waiter);

constexpr float kFrame = 0.1f;

}  // namespace

TEST(Routines, WaitForEachKindInTurn) {
    Engine e;
    auto* w = e.CreateGameObject("W")->AddComponent<Waiter>();
    // Runs up to the first co_await at once, so "begin" is there before any frame.
    w->StartCoroutine("Steps");
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
    e.Step(kFrame);
    EXPECT_EQ(w->log.back(), "frame");
    // At 0.1 s a frame, a 0.5 s wait takes five frames: after four the log still ends in "frame",
    // and the fifth adds "scaled".
    e.StepFrames(4, kFrame);
    EXPECT_EQ(w->log.back(), "frame");
    e.Step(kFrame);
    EXPECT_EQ(w->log.back(), "scaled");
    e.StepFrames(5, kFrame);
    EXPECT_EQ(w->log.back(), "real");
    e.StepFrames(3, kFrame);
    EXPECT_EQ(w->log.back(), "real");
    w->go = true;
    // One frame ends the WaitUntil and carries on into Child up to its own wait, so two words are
    // added.
    e.Step(kFrame);
    EXPECT_EQ(w->log[w->log.size() - 2], "until");
    EXPECT_EQ(w->log.back(), "child");
    e.Step(kFrame);
    EXPECT_EQ(w->log.back(), "after child");
    EXPECT_EQ(e.routines().running(), 0u);
}

TEST(Routines, ScaledWaitsStopAtTimeScaleZeroButFramesAndRealTimeGoOn) {
    Engine e;
    auto* w = e.CreateGameObject("W")->AddComponent<Waiter>();
    w->StartCoroutine("Steps");
    e.Step(kFrame);  // "frame"
    Time::setTimeScale(0);
    e.StepFrames(20, kFrame);
    EXPECT_EQ(w->log.back(), "frame");
    Time::setTimeScale(1);
    e.StepFrames(5, kFrame);
    EXPECT_EQ(w->log.back(), "scaled");
    Time::setTimeScale(0);
    e.StepFrames(5, kFrame);
    EXPECT_EQ(w->log.back(), "real");
}

TEST(Routines, EndWithTheirComponentAndWhenTheObjectIsDeactivated) {
    Engine e;
    GameObject* go = e.CreateGameObject("W");
    auto* w = go->AddComponent<Waiter>();
    w->StartCoroutine("Steps");
    go->SetActive(false);
    EXPECT_EQ(e.routines().running(), 0u);
    go->SetActive(true);
    w->StartCoroutine("Steps");
    e.Destroy(w);
    e.StepFrames(2, kFrame);
    EXPECT_EQ(e.routines().running(), 0u);
}

TEST(DelayedCalls, InvokeAndRepeatOnScaledTimeRealtimeCallsRunAtScaleZero) {
    Engine e;
    auto* w = e.CreateGameObject("W")->AddComponent<Waiter>();
    w->Invoke("Tick", 0.25f);
    EXPECT_TRUE(w->IsInvoking("Tick"));
    // Two frames make 0.2 s, short of 0.25; the third reaches 0.3 and calls Tick.
    e.StepFrames(2, kFrame);
    EXPECT_EQ(w->ticks, 0);
    e.Step(kFrame);
    EXPECT_EQ(w->ticks, 1);
    EXPECT_FALSE(w->IsInvoking());

    w->InvokeRepeating("Tick", 0, 0.2f);
    e.StepFrames(10, kFrame);  // 1 s: calls at 0, .2, .4, .6, .8, 1.0
    EXPECT_EQ(w->ticks, 1 + 6);
    Time::setTimeScale(0);
    e.StepFrames(10, kFrame);
    EXPECT_EQ(w->ticks, 7);
    w->CancelInvoke("Tick");
    w->InvokeRealtime("Tick", 0.3f);
    e.StepFrames(2, kFrame);
    EXPECT_EQ(w->ticks, 7);
    e.StepFrames(2, kFrame);
    EXPECT_EQ(w->ticks, 8);
    Time::setTimeScale(1);
    // Ten more frames would show a repeat that outlived CancelInvoke, or a second realtime call.
    e.StepFrames(10, kFrame);
    EXPECT_EQ(w->ticks, 8);
}

TEST(DelayedCalls, UnknownMethodIsLoggedAndIgnoredAndSendMessageCarriesAnArgument) {
    Engine e;
    GameObject* go = e.CreateGameObject("W");
    auto* w = go->AddComponent<Waiter>();
    size_t errors = Log::CountAtLeast(LogLevel::Error);
    w->Invoke("NoSuchMethod", 0);
    e.Step(kFrame);
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), errors + 1);
    go->SendMessage("Count", Value(5));
    EXPECT_EQ(w->ticks, 5);
    // Invoke and SendMessage each log one error for an unknown name, hence errors + 2.
    go->SendMessage("Nobody");
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), errors + 2);
}

TEST(DelayedCalls, DestroyedTargetDropsItsCalls) {
    Engine e;
    auto* w = e.CreateGameObject("W")->AddComponent<Waiter>();
    w->InvokeRepeating("Tick", 0.1f, 0.1f);
    e.Destroy(&w->gameObject());
    e.StepFrames(5, kFrame);
    EXPECT_EQ(e.calls().pending(), 0u);
}
