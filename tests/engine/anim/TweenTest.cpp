// Looping ping-pong tweens on a transform, and the real-time delayed call.
#include "AnimTestSupport.h"
#include "engine/anim/DelayedCall.h"
#include "engine/anim/Tween.h"

namespace {

using animtest::AnimTest;
using engine::Tween;
using engine::Vec3;

// Starts endless there-and-back tweens and delayed calls, runs the engine and checks values,
// handles and call counts. The duration given to a ping-pong is for one way, so a full round takes
// twice as long. A tween ends when its handle is killed, when all those of its transform are
// killed, or when the transform is destroyed. A delayed call belongs to a component and is lost
// with it.
TEST_F(AnimTest, PingPongScaleGoesOutAndBackUntilKilled) {
    engine::Transform& flame = engine::GameObject::Create("Flame")->transform();
    // The target's x equals the starting x, so that axis must hold still while y goes from 1 to 2
    // in the first second and back in the next.
    engine::TweenHandle h = Tween::PingPongScale(flame, {1, 2, 2}, 1.0f);
    EXPECT_TRUE(Tween::IsActive(h));
    Run(0.5f);
    EXPECT_NEAR(flame.localScale().y, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(flame.localScale().x, 1.0f);
    Run(0.5f);
    EXPECT_NEAR(flame.localScale().y, 2.0f, 1e-4f);
    Run(1.0f);
    EXPECT_NEAR(flame.localScale().y, 1.0f, 1e-4f);
    // Goes a quarter into the second round, so the kill catches the scale between its ends, where
    // a jump to either would show.
    Run(0.25f);
    // Kill also clears the handle passed to it, so it tests false afterwards.
    Tween::Kill(h);
    EXPECT_FALSE(h);
    Vec3 left = flame.localScale();
    Run(0.5f);
    EXPECT_EQ(flame.localScale(), left);
}

TEST_F(AnimTest, PingPongPositionEndsWithItsTransform) {
    engine::GameObject* mark = engine::GameObject::Create("Mark");
    mark->transform().setLocalPosition({0, 1, 0});
    engine::TweenHandle h = Tween::PingPongLocalPosition(mark->transform(), {0, 1.5f, 0}, 0.5f);
    Run(0.5f);
    EXPECT_NEAR(mark->transform().localPosition().y, 1.5f, 1e-4f);
    // The handle is not killed here. The system has to notice that the transform is gone and drop
    // the tween, so the handle goes inactive and the count falls to 0.
    engine::Destroy(mark);
    Run(0.25f);
    EXPECT_FALSE(Tween::IsActive(h));
    EXPECT_EQ(engine::Engine::Get().system<engine::AnimSystem>()->tweenCount(), 0u);
}

TEST_F(AnimTest, KillAllStopsEveryTweenOfATransform) {
    engine::Transform& t = engine::GameObject::Create("Jet")->transform();
    engine::Transform& other = engine::GameObject::Create("Other")->transform();
    Tween::PingPongScale(t, {2, 2, 2}, 1.0f);
    Tween::PingPongLocalPosition(t, {0, 1, 0}, 1.0f);
    engine::TweenHandle kept = Tween::PingPongScale(other, {2, 2, 2}, 1.0f);
    // Both tweens of this transform go at once, with no step before the count; the one on the
    // other object is left.
    Tween::KillAll(t);
    EXPECT_EQ(engine::Engine::Get().system<engine::AnimSystem>()->tweenCount(), 1u);
    EXPECT_TRUE(Tween::IsActive(kept));
}

TEST_F(AnimTest, RealTimeDelayedCallFiresWhileTimeIsStopped) {
    engine::GameObject* panel = engine::GameObject::Create("SystemMessage");
    auto* owner = panel->AddComponent<animtest::EventProbe>();
    int fired = 0;
    // Game time stands still from before the call is scheduled, so only the real-time clock can
    // bring it due.
    engine::Time::setTimeScale(0);
    engine::DelayedCall::Realtime(*owner, 0.5f, [&fired] { ++fired; });
    Run(0.375f);
    EXPECT_EQ(fired, 0);
    // The total is now 0.625 s, past the 0.5 s delay. The longer run after it shows that the call
    // fires once and does not repeat.
    Run(0.25f);
    EXPECT_EQ(fired, 1);
    Run(1.0f);
    EXPECT_EQ(fired, 1);
}

TEST_F(AnimTest, CancelledOrOrphanedDelayedCallsDoNotFire) {
    int fired = 0;
    engine::GameObject* a = engine::GameObject::Create("A");
    auto* ownerA = a->AddComponent<animtest::EventProbe>();
    engine::RoutineId id = engine::DelayedCall::Realtime(*ownerA, 0.25f, [&fired] { ++fired; });
    // Cancelling takes the owner as well as the id, since the call was started on that component.
    engine::DelayedCall::Cancel(*ownerA, id);
    engine::GameObject* b = engine::GameObject::Create("B");
    auto* ownerB = b->AddComponent<animtest::EventProbe>();
    engine::DelayedCall::Realtime(*ownerB, 0.25f, [&fired] { ++fired; });
    // Nothing cancels the second call by hand: destroying its owner's object is enough, so the
    // lambda is not run for an owner that no longer exists.
    engine::Destroy(b);
    Run(0.5f);
    EXPECT_EQ(fired, 0);
}

}  // namespace
