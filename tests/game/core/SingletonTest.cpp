// The generic building blocks: the singleton bases, the one-time set-up and the object pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/ComponentWithInit.h"
#include "game/core/LoadGameManager.h"
#include "game/core/PoolObj.h"
#include "game/core/QorvelSingletonComponent.h"
#include "game/core/SceneObjectExtensions.h"
#include "game/core/SingletonComponent.h"

namespace singletontest {

// A minimal singleton that counts its Init calls, so a test can tell a single set-up from a
// repeated one. Lookup, error reporting and the run-once rule come from the base.
class Service : public game::SingletonComponent<Service> {
    KV_COMPONENT(Service, game::SingletonComponent<Service>)
public:
    static void Reflect(engine::Reflector<Service>&) {}
    void Init() override { ++inits; }
    int inits = 0;
};
KV_REGISTER_COMPONENT(Service);

// Adds nothing of its own, so what the tests see is purely the behaviour of the base that creates
// its object on demand.
class OnDemand : public game::QorvelSingletonComponent<OnDemand> {
    KV_COMPONENT(OnDemand, game::QorvelSingletonComponent<OnDemand>)
public:
    static void Reflect(engine::Reflector<OnDemand>&) {}
};
KV_REGISTER_COMPONENT(OnDemand);

// A pooled component that counts both ends of its cycle: Init when Create hands it out, Sleep when
// Pool takes it back.
class Bullet : public game::PoolObj<Bullet> {
    KV_COMPONENT(Bullet, engine::Component)
public:
    static void Reflect(engine::Reflector<Bullet>& r) {
        r.field("inits", &Bullet::inits).field("sleeps", &Bullet::sleeps);
    }
    void Init() override { ++inits; }
    void Sleep() override { ++sleeps; }
    int inits = 0;
    int sleeps = 0;
};
KV_REGISTER_COMPONENT(Bullet);

// Compares the whole text, not a part of it, so a reworded message makes the count zero. Callers
// rely on the log having been cleared in SetUp.
size_t ErrorsSaying(const std::string& text) {
    const auto& recent = engine::Log::Recent();
    return static_cast<size_t>(std::count_if(recent.begin(), recent.end(), [&](const engine::LogEntry& e) {
        return e.level == engine::LogLevel::Error && e.text == text;
    }));
}

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearRecent();
        // The pool is reached through static functions and so outlives the engine of one test.
        // Members left from an earlier test would refer to objects of an engine that is gone.
        game::PoolObj<Bullet>::Clear();
    }
    engine::Engine engine_;

    template <typename T>
    T* Make(const std::string& name) {
        return engine_.CreateGameObject(name)->AddComponent<T>();
    }
};

// A failed lookup must not be remembered: the first call finds nothing, and the same call succeeds
// once the object exists.
TEST_F(SingletonTest, InstanceBeforeTheObjectExistsSaysNothingOnceThenFindsAndInitialisesIt) {
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(ErrorsSaying("Service is nothing"), 1u);

    Service* made = Make<Service>("Service");
    ASSERT_EQ(Service::Instance(), made);
    EXPECT_EQ(Service::Instance(), made);
    EXPECT_EQ(made->inits, 1) << "Init runs on the first use only";
    EXPECT_TRUE(made->isInitialized());
    // Still one error after two successful lookups, so the message belongs to the failed call
    // alone.
    EXPECT_EQ(ErrorsSaying("Service is nothing"), 1u);
}

// Reaches the set-up directly, without going through Instance, and the run-once rule must hold on
// this path too.
TEST_F(SingletonTest, InitIfNeededRunsInitOnce) {
    Service* s = Make<Service>("Service");
    s->InitIfNeeded();
    s->InitIfNeeded();
    EXPECT_EQ(s->inits, 1);
}

TEST_F(SingletonTest, ADuplicateIsReportedAndKept) {
    Service* first = Make<Service>("First");
    // Asking for the instance before the second object exists settles which one is first. The
    // duplicate is then reported while it is being added, before a frame has run.
    ASSERT_EQ(Service::Instance(), first);
    Service* second = Make<Service>("Second");
    EXPECT_EQ(ErrorsSaying("Service is duplicated"), 1u);
    engine_.StepFrames(1);
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_NE(engine_.Find("Second")->GetComponent<Service>(), nullptr) << "the base removes nothing";
    (void)second;
}

// Guards against handing out a remembered pointer to a destroyed component. The replacement is a
// different object, so it gets an Init of its own.
TEST_F(SingletonTest, ADestroyedInstanceIsLookedUpAgain) {
    Service* first = Make<Service>("First");
    ASSERT_EQ(Service::Instance(), first);
    engine_.Destroy(&first->gameObject());
    engine_.StepFrames(1);
    Service* second = Make<Service>("Second");
    EXPECT_EQ(Service::Instance(), second);
    EXPECT_EQ(second->inits, 1);
}

// Unlike the plain base in ADuplicateIsReportedAndKept, this type takes its surplus component
// away. The frame gives the removal time to happen before the copy is examined.
TEST_F(SingletonTest, ASecondLoadRequestHolderRemovesOnlyItsComponent) {
    game::LoadGameManager* first = Make<game::LoadGameManager>("LoadGameManager");
    ASSERT_EQ(game::LoadGameManager::Instance(), first);
    Make<game::LoadGameManager>("Copy");
    engine_.StepFrames(1);
    engine::GameObject* copy = engine_.Find("Copy");
    ASSERT_NE(copy, nullptr) << "the copy's object stays";
    EXPECT_EQ(copy->GetComponent<game::LoadGameManager>(), nullptr);
    EXPECT_EQ(game::LoadGameManager::Instance(), first);
    EXPECT_EQ(ErrorsSaying("LoadGameManager is duplicated"), 1u);
}

TEST_F(SingletonTest, OnDemandSingletonMakesOnePersistentObjectNamedAfterItsType) {
    // No object is made beforehand, so this call has to create it. A second call must return the
    // same one, and placing it in the persistent scene keeps it apart from the ordinary scenes.
    OnDemand* made = OnDemand::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "OnDemand");
    EXPECT_EQ(OnDemand::Instance(), made);
    EXPECT_EQ(made->gameObject().scene(), &engine_.scenes().persistent());
}

TEST_F(SingletonTest, PoolClonesTheTemplateWhenEmptyAndReturnsTheLastPooledMemberFirst) {
    engine::GameObject* origin = engine_.CreateGameObject("BulletTemplate");
    origin->AddComponent<Bullet>();
    game::PoolObj<Bullet>::SetOriginal(origin);

    // Nothing is pooled yet, so both calls have to copy the template. Create also runs Init, which
    // is why the first count is already 1.
    Bullet* a = game::PoolObj<Bullet>::Create();
    Bullet* b = game::PoolObj<Bullet>::Create();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(&a->gameObject(), origin) << "members are copies";
    EXPECT_EQ(a->inits, 1);

    // Pooling a and then b leaves b on top, so the next two Create calls give b and then a. The
    // second Init on b shows that reuse repeats the set-up.
    game::PoolObj<Bullet>::Pool(a);
    game::PoolObj<Bullet>::Pool(b);
    EXPECT_EQ(b->sleeps, 1);
    EXPECT_EQ(game::PoolObj<Bullet>::Create(), b) << "last in, first out";
    EXPECT_EQ(b->inits, 2) << "a reused member is initialised again";
    EXPECT_EQ(game::PoolObj<Bullet>::Create(), a);

    // One member is put back so that Clear has something to forget. The reference below then
    // checks that the component itself is still alive.
    game::PoolObj<Bullet>::Pool(a);
    game::PoolObj<Bullet>::Clear();
    EXPECT_EQ(game::PoolObj<Bullet>::PooledCount(), 0u);
    EXPECT_NE(engine::Ref<Bullet>(a).get(), nullptr) << "clearing destroys no member";
}

TEST_F(SingletonTest, PoolWithoutATemplateGivesNoneWithAnError) {
    // The template is static as well and may have been set by another test, so it is removed here
    // explicitly rather than relying on test order.
    game::PoolObj<Bullet>::SetOriginal(nullptr);
    EXPECT_EQ(game::PoolObj<Bullet>::Create(), nullptr);
    EXPECT_EQ(ErrorsSaying("Bullet: the pool has no template object"), 1u);
}

TEST_F(SingletonTest, HasComponentTellsWhetherTheObjectCarriesTheType) {
    engine::GameObject* go = engine_.CreateGameObject("Thing");
    EXPECT_FALSE(game::SceneObjectExtensions::HasComponent<Bullet>(go));
    go->AddComponent<Bullet>();
    EXPECT_TRUE(game::SceneObjectExtensions::HasComponent<Bullet>(go));
    // A null object is a valid argument and counts as carrying nothing.
    EXPECT_FALSE(game::SceneObjectExtensions::HasComponent<Bullet>(nullptr));
}

}  // namespace singletontest
