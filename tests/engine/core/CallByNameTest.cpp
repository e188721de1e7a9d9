// Calls by name that fail: an unknown name or an argument that does not convert is reported once per
// type and name, whatever the route (a direct call, a delayed call, a message, a routine), and the
// call does nothing; typed delayed calls find their method by member pointer.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/MethodForms.h"
#include "engine/core/NameErrors.h"

using namespace engine;

namespace {

enum class Pace : uint8_t { Slow, Fast, Sprint = 5 };
KV_ENUM_VALUES(Pace, {"Slow", 0}, {"Fast", 1}, {"Sprint", 5});

class Callee : public Component {
    KV_COMPONENT(Callee, Component)
public:
    static void Reflect(Reflector<Callee>& r) {
        r.method("Tick", &Callee::Tick)
            .method("Count", &Callee::Count)
            .method("SetPace", &Callee::SetPace)
            .method("Scale", &Callee::Scale)
            .method("SetLabel", &Callee::SetLabel)
            .method("Toggle", &Callee::Toggle)
            .method("Steps", &Callee::Steps)
            .method("Open", static_cast<void (Callee::*)()>(&Callee::Open))
            .method("Open", static_cast<void (Callee::*)(int)>(&Callee::Open));
    }
    // One name, two forms: opening the list, and opening its item i.
    void Open() { ++opened; }
    void Open(int i) { openedItem = i; }
    int opened = 0;
    int openedItem = -1;
    void Tick() { ++ticks; }
    void Count(int by) { ticks += by; }
    void SetPace(Pace p) { pace = p; }
    void Scale(float by) { weight *= by; }
    void SetLabel(std::string s) { label = std::move(s); }
    void Toggle(bool on) { flag = on; }
    void Unlisted() { ++ticks; }
    Routine Steps() {
        ++ticks;
        co_return;
    }
    int ticks = 0;
    Pace pace = Pace::Slow;
    float weight = 1;
    std::string label;
    bool flag = false;
};
KV_REGISTER_COMPONENT(Callee);

constexpr float kFrame = 0.1f;

class CallByName : public ::testing::Test {
protected:
    Engine engine_;
    GameObject* go_ = engine_.CreateGameObject("Target");
    Callee* callee_ = go_->AddComponent<Callee>();
};

TEST_F(CallByName, AnUnknownNameIsReportedOncePerTypeAndNameOnEveryRouteAndDoesNothing) {
    const size_t errors = Log::CountAtLeast(LogLevel::Error);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(engine_.CallMethod(*callee_, "Tock"));
        callee_->Invoke("Tock", 0);
        go_->SendMessage("Tock");
        EXPECT_FALSE(callee_->StartCoroutine("Stepz"));
    }
    engine_.StepFrames(2, kFrame);
    EXPECT_EQ(callee_->ticks, 0);
    // "Tock" on the type, "Tock" as a message the object has no receiver for, "Stepz" as a routine.
    EXPECT_EQ(NameErrors::Count(), 3u);
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), errors + 3);
    EXPECT_NE(NameErrors::First().find("Callee 'Tock'"), std::string::npos) << NameErrors::First();
    EXPECT_NE(NameErrors::First().find("call"), std::string::npos);
}

TEST_F(CallByName, ArgumentsConvertToTheParameterTypeOrTheCallDoesNothing) {
    struct Case {
        const char* method;
        Value arg;
        bool called;
    };
    const Case cases[] = {
        {"Count", Value(5), true},
        {"Count", Value(1.5), false},
        {"Count", Value("x"), false},
        {"Count", Value("7"), true},  // a host message's text reads as the number it spells
        {"Count", Value(), false},    // the argument is missing
        {"SetPace", Value("Sprint"), true},
        {"SetPace", Value(1), true},
        {"SetPace", Value(2), false},  // no name has the value 2
        {"SetPace", Value("Bogus"), false},
        {"Scale", Value(2), true},
        {"Scale", Value("fast"), false},
        {"SetLabel", Value("hello"), true},
        {"SetLabel", Value(5), false},
        {"Toggle", Value(true), true},
        {"Toggle", Value("true"), true},
        {"Toggle", Value::MakeArray(), false},
    };
    for (const Case& c : cases) {
        NameErrors::Reset();
        std::string error;
        const MethodInfo* m = callee_->type().findMethod(c.method);
        ASSERT_NE(m, nullptr);
        const int ticks = callee_->ticks;
        const Pace pace = callee_->pace;
        const float weight = callee_->weight;
        const std::string label = callee_->label;
        EXPECT_EQ(engine_.CallMethod(*callee_, *m, c.arg, error), c.called) << c.method << " " << c.arg.toJson();
        EXPECT_EQ(engine_.CallMethod(*callee_, c.method, c.arg), c.called);
        EXPECT_EQ(NameErrors::Count(), c.called ? 0u : 1u) << c.method << " " << c.arg.toJson();
        if (!c.called) {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(callee_->ticks, ticks);
            EXPECT_EQ(callee_->pace, pace);
            EXPECT_EQ(callee_->weight, weight);
            EXPECT_EQ(callee_->label, label);
        }
    }
    EXPECT_EQ(callee_->pace, Pace::Fast);
    EXPECT_EQ(callee_->label, "hello");
    EXPECT_TRUE(callee_->flag);
    EXPECT_EQ(callee_->ticks, 2 * (5 + 7));
}

TEST_F(CallByName, AMessageWithABadArgumentIsReportedAndADelayedCallCannotPassOne) {
    go_->SendMessage("Count", Value(3));
    go_->SendMessage("Count", Value("three"));
    EXPECT_EQ(callee_->ticks, 3);
    EXPECT_EQ(NameErrors::Count(), 1u);
    callee_->Invoke("Count", 0);
    engine_.StepFrames(2, kFrame);
    EXPECT_EQ(callee_->ticks, 3);
    EXPECT_FALSE(callee_->IsInvoking("Count"));
    EXPECT_EQ(NameErrors::Count(), 1u);  // the same type and name: reported once
}

TEST_F(CallByName, ANameWithBothFormsIsToldApartByTheArgumentOnEveryRoute) {
    EXPECT_TRUE(engine_.CallMethod(*callee_, "Open"));
    EXPECT_EQ(callee_->opened, 1);
    EXPECT_EQ(callee_->openedItem, -1);
    EXPECT_TRUE(engine_.CallMethod(*callee_, "Open", Value(4)));
    EXPECT_EQ(callee_->opened, 1);
    EXPECT_EQ(callee_->openedItem, 4);
    go_->SendMessage("Open");
    go_->SendMessage("Open", Value(2));
    callee_->Invoke("Open", 0);
    engine_.StepFrames(2, kFrame);
    EXPECT_EQ(callee_->opened, 3);
    EXPECT_EQ(callee_->openedItem, 2);
    // A name with one form still answers with it, whatever the call passes.
    EXPECT_EQ(FindMethodForm(callee_->type(), "Count", false), callee_->type().findMethod("Count"));
    EXPECT_EQ(FindMethodForm(callee_->type(), "Tick", true), callee_->type().findMethod("Tick"));
    EXPECT_EQ(NameErrors::Count(), 0u);
}

TEST_F(CallByName, TypedDelayedCallsFindTheirMethodByMemberPointer) {
    callee_->Invoke(&Callee::Tick, 0.25f);
    EXPECT_TRUE(callee_->IsInvoking(&Callee::Tick));
    EXPECT_TRUE(callee_->IsInvoking("Tick"));
    engine_.StepFrames(3, kFrame);
    EXPECT_EQ(callee_->ticks, 1);
    callee_->InvokeRepeating(&Callee::Tick, 0, 0.1f);
    engine_.StepFrames(3, kFrame);
    callee_->CancelInvoke(&Callee::Tick);
    EXPECT_FALSE(callee_->IsInvoking(&Callee::Tick));
    const int ticks = callee_->ticks;
    EXPECT_GT(ticks, 2);
    engine_.StepFrames(3, kFrame);
    EXPECT_EQ(callee_->ticks, ticks);
    EXPECT_EQ(NameErrors::Count(), 0u);

    // A member the type does not list for calls by name is a fault, not a silent call.
    callee_->Invoke(&Callee::Unlisted, 0);
    engine_.StepFrames(2, kFrame);
    EXPECT_EQ(callee_->ticks, ticks);
    EXPECT_EQ(NameErrors::Count(), 1u);
}

TEST(NameErrorsState, StrictModeAndNotThereYetNotices) {
    Engine e;
    EXPECT_EQ(NameErrors::Count(), 0u);
    NameErrors::NotThereYet("face change", "Face", "SetShapeSmile");
    NameErrors::NotThereYet("face change", "Face", "SetShapeSmile");
    EXPECT_EQ(NameErrors::Count(), 0u);  // a part still to come is not a fault
    EXPECT_FALSE(NameErrors::Strict());
    NameErrors::SetStrict(true);
    EXPECT_TRUE(NameErrors::Strict());
    EXPECT_FALSE(NameErrors::Report("test", "Type", "Name", "broken"));
    EXPECT_EQ(NameErrors::First(), "test: Type 'Name': broken");
    NameErrors::SetStrict(false);
}

}  // namespace
