// The event hub: order, argument matching (a mismatch is a fault reported once), removal during a
// call, dead listeners, global events.
#include <string>
#include <vector>

#include "engine/core/NameErrors.h"
#include "game/character/rig/EventHandler.h"
#include "game/rig/RigFixture.h"

namespace rigtest {
namespace {

using game::PlayerRig::EventHandler;

// Checks the event hub by what its handlers write into one shared log. Handlers are either
// Listener methods or plain functions from Note; a test registers them on an object, or on null
// for global events, raises the event and compares the log, whose order is the call order.
// Handlers whose argument types do not match leave no log entry and are counted through NameErrors
// instead.
class Listener : public Component {
    KV_COMPONENT(Listener, Component)
public:
    // No field is exposed; Make fills in both after the component is added.
    static void Reflect(Reflector<Listener>&) {}
    void OnRespawn() { log->push_back(label); }
    // Both values are cut to whole numbers to keep the log short: 5.0 at (3, 0, 0) under the label
    // "a" becomes "a:5@3".
    void OnDamage(float amount, Vec3 at) {
        log->push_back(label + ":" + std::to_string(static_cast<int>(amount)) + "@" +
                       std::to_string(static_cast<int>(at.x)));
    }
    // Points at the fixture's log. It must be set before an event arrives, because the handlers
    // use it unchecked.
    std::vector<std::string>* log = nullptr;
    std::string label;
};
KV_REGISTER_COMPONENT(Listener);

class EventHandlerTest : public RigTest {
protected:
    Listener* Make(const std::string& label) {
        auto* l = engine_.CreateGameObject(label)->AddComponent<Listener>();
        l->log = &log;
        l->label = label;
        return l;
    }
    std::function<void()> Note(const std::string& s) {
        // The text is captured by copy, as the handler runs long after the argument is gone.
        return [this, s] { log.push_back(s); };
    }

    std::vector<std::string> log;
};

// The respawn relies on this: handlers run in the order they registered, whoever they are.
TEST_F(EventHandlerTest, HandlersRunInRegistrationOrder) {
    GameObject* body = engine_.CreateGameObject("Body");
    Listener* a = Make("controller");
    Listener* b = Make("input");
    EventHandler::RegisterEvent(body, "OnRespawn", a, &Listener::OnRespawn);
    EventHandler::RegisterEvent<>(body, "OnRespawn", Note("camera"));
    EventHandler::RegisterEvent(body, "OnRespawn", b, &Listener::OnRespawn);
    EventHandler::ExecuteEvent(body, "OnRespawn");
    EXPECT_EQ(log, (std::vector<std::string>{"controller", "camera", "input"}));

    log.clear();
    // Taking the first handler out and putting it back gives up its old place, so it now runs
    // last.
    EventHandler::UnregisterEvent(body, "OnRespawn", a, &Listener::OnRespawn);
    EventHandler::RegisterEvent(body, "OnRespawn", a, &Listener::OnRespawn);
    EventHandler::ExecuteEvent(body, "OnRespawn");
    EXPECT_EQ(log, (std::vector<std::string>{"camera", "input", "controller"})) << "a new registration goes last";
}

TEST_F(EventHandlerTest, OnlyHandlersOfTheRaisedArgumentTypesRunAndEachMismatchIsReportedOnce) {
    GameObject* body = engine_.CreateGameObject("Body");
    Listener* a = Make("a");
    EventHandler::RegisterEvent(body, "OnHit", a, &Listener::OnDamage);
    EventHandler::RegisterEvent<>(body, "OnHit", Note("no args"));
    // The float and Vec3 fit OnDamage, so only "a" runs, and the handler without arguments makes
    // the first report.
    EventHandler::ExecuteEvent(body, "OnHit", 5.0f, Vec3(3, 0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"a:5@3"}));
    EXPECT_EQ(engine::NameErrors::Count(), 1u) << "the handler without arguments does not fit";
    log.clear();
    EventHandler::ExecuteEvent(body, "OnHit", 5.0, Vec3(3, 0, 0));  // a double is not a float
    // Too few arguments fit neither handler. Both have been reported by now, one in each of the
    // two earlier calls, so the count stays at 2.
    EventHandler::ExecuteEvent(body, "OnHit", 5.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine::NameErrors::Count(), 2u) << "the listener's mismatch, once however often";
    EXPECT_NE(engine::NameErrors::First().find("'OnHit'"), std::string::npos) << engine::NameErrors::First();
    EventHandler::ExecuteEvent(body, "OnHit");
    EXPECT_EQ(log, (std::vector<std::string>{"no args"}));
    log.clear();
    EventHandler::ExecuteEvent(body, "Nobody", 1, 2, 3);  // no handler: nothing happens
    // The types are listed as plain values although the function takes const references; the
    // raised values are matched against this list.
    EventHandler::RegisterEvent<int, bool, std::string>(
        body, "Three",
        std::function<void(const int&, const bool&, const std::string&)>(
            [&](const int& i, const bool& b, const std::string& s) {
                log.push_back(std::to_string(i) + (b ? "t" : "f") + s);
            }));
    // The string is built explicitly because types must match exactly: a bare literal is not a
    // std::string, just as a double is not a float.
    EventHandler::ExecuteEvent(body, "Three", 2, true, std::string("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"2tx"}));
}

TEST_F(EventHandlerTest, EventsBelongToTheirObject) {
    GameObject* one = engine_.CreateGameObject("One");
    GameObject* two = engine_.CreateGameObject("Two");
    EventHandler::RegisterEvent<>(one, "OnDeath", Note("one"));
    // Null names the global list, which is separate: raising the event on an object does not reach
    // it, and raising it globally does not reach the objects.
    EventHandler::RegisterEvent<>(nullptr, "OnDeath", Note("global"));
    EventHandler::ExecuteEvent(two, "OnDeath");
    EXPECT_TRUE(log.empty());
    EventHandler::ExecuteEvent(one, "OnDeath");
    EventHandler::ExecuteEvent(nullptr, "OnDeath");
    EXPECT_EQ(log, (std::vector<std::string>{"one", "global"}));
}

TEST_F(EventHandlerTest, ChangesDuringACallTakeEffectAtOnce) {
    GameObject* body = engine_.CreateGameObject("Body");
    // Captured by reference, since the first handler is registered before the id it will remove
    // exists. The id is needed because std::function objects cannot be compared with each other.
    uint64_t second = 0;
    EventHandler::RegisterEvent<>(body, "OnDeath", std::function<void()>([&] {
                                      log.push_back("first");
                                      EventHandler::UnregisterEvent(body, "OnDeath", second);
                                      EventHandler::RegisterEvent<>(body, "OnDeath", Note("late"));
                                  }));
    second = EventHandler::RegisterEvent<>(body, "OnDeath", Note("second"));
    EventHandler::ExecuteEvent(body, "OnDeath");
    // The removed handler is skipped and the new one runs within the same call, so the hub must
    // cope with its list changing while it walks it.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
    // What remains is "first" and "late".
    EXPECT_EQ(EventHandler::HandlerCount(body, "OnDeath"), 2);
}

TEST_F(EventHandlerTest, ADestroyedListenerIsNotCalled) {
    GameObject* body = engine_.CreateGameObject("Body");
    Listener* a = Make("gone");
    Listener* b = Make("kept");
    EventHandler::RegisterEvent(body, "OnRespawn", a, &Listener::OnRespawn);
    EventHandler::RegisterEvent(body, "OnRespawn", b, &Listener::OnRespawn);
    Destroy(&a->gameObject());
    // The step lets the destruction take effect. The handler was not unregistered, so the hub
    // itself has to notice that its listener is gone; the pointer must not be used from here on.
    Steps(1);
    EventHandler::ExecuteEvent(body, "OnRespawn");
    EXPECT_EQ(log, (std::vector<std::string>{"kept"}));
}

}  // namespace
}  // namespace rigtest
