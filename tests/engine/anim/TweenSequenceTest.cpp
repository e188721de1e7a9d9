// Tween sequences: steps one after another or joined, a zero-time move, per-axis and whole scale,
// the endless position punch, killing and building again in the same sequence.
#include "AnimTestSupport.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/TweenSequence.h"

namespace {

using animtest::AnimTest;
using engine::TweenSequence;
using engine::Vec3;

// Builds tween sequences, steps the engine in small slices and compares the transform with where
// each step should have brought it. An appended step starts after those before it, while a joined
// one shares the time of the step it follows. Play starts a sequence, and the engine's AnimSystem
// holds it until it ends or is killed. After Kill the same object can be filled and played again.
TEST_F(AnimTest, SequenceRunsAppendedStepsInTurnAndJoinedOnesTogether) {
    engine::Transform& flame = engine::GameObject::Create("Flame")->transform();
    flame.setLocalPosition({0, 1, 0});
    TweenSequence seq;
    // The schedule is: move at 0, y and z together from 0 to 0.2 s, then the whole scale from 0.2
    // to 0.4 s.
    seq.AppendLocalMove(flame, {0, 0, 0}, 0)
        .AppendScaleAxis(flame, 1, 2.0f, 0.2f)
        .JoinScaleAxis(flame, 2, 3.0f, 0.2f)
        .AppendScale(flame, Vec3(0.5f), 0.2f);
    seq.Play();
    Run(0.1f, 0.01f);
    EXPECT_EQ(flame.localPosition(), Vec3(0)) << "the zero-time move lands at once";
    EXPECT_GT(flame.localScale().y, 1.0f);
    EXPECT_GT(flame.localScale().z, 1.0f);
    EXPECT_FLOAT_EQ(flame.localScale().x, 1.0f) << "only y and z grow";
    // 0.19 s have passed, just short of the change to the next step. The scales are close to their
    // ends but not on them, hence the loose tolerances.
    Run(0.09f, 0.01f);
    EXPECT_NEAR(flame.localScale().y, 2.0f, 0.05f);
    EXPECT_NEAR(flame.localScale().z, 3.0f, 0.08f);
    // At 0.49 s the whole sequence is over, so the last step has overwritten the different y and z
    // values with 0.5.
    Run(0.3f, 0.01f);
    EXPECT_NEAR(flame.localScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(flame.localScale().z, 0.5f, 1e-4f);
    EXPECT_FALSE(seq.IsPlaying()) << "a sequence without an endless step ends";
}

TEST_F(AnimTest, EndlessPunchWobblesAroundItsStartUntilKilledAndTheSequenceIsBuiltAgain) {
    engine::Transform& flame = engine::GameObject::Create("Flame")->transform();
    flame.setLocalPosition({0, 1, 0});
    TweenSequence seq;
    // The final -1 makes the punch repeat without end; one round lasts 0.2 s and reaches 0.03 at
    // most to either side.
    seq.AppendPunchPosition(flame, {0, 0.03f, 0}, 0.2f, 100, 10, -1);
    seq.Play();
    float lowest = 1, highest = 1;
    // 120 frames of 1/60 s are 2 s, or ten rounds. Had each round started from where the last one
    // stopped, the drift could leave the band of 0.03 around y = 1.
    for (int i = 0; i < 120; ++i) {
        Run(1.0f / 60, 1.0f / 60);
        lowest = std::min(lowest, flame.localPosition().y);
        highest = std::max(highest, flame.localPosition().y);
    }
    EXPECT_TRUE(seq.IsPlaying());
    EXPECT_LE(highest, 1.03f + 1e-4f);
    EXPECT_GE(lowest, 1.0f - 0.03f - 1e-4f);
    EXPECT_GT(highest - lowest, 0.001f) << "it moves";
    // Kill leaves the flame where it is at that moment, does not return it to its start, and takes
    // the sequence out of the system.
    seq.Kill();
    const Vec3 left = flame.localPosition();
    Run(0.5f);
    EXPECT_EQ(flame.localPosition(), left);
    EXPECT_EQ(engine::Engine::Get().system<engine::AnimSystem>()->sequenceCount(), 0u);
    // The same sequence takes the next effect.
    seq.AppendScale(flame, Vec3(2), 0.1f);
    seq.Play();
    Run(0.2f, 0.01f);
    EXPECT_NEAR(flame.localScale().x, 2.0f, 1e-4f);
}

TEST_F(AnimTest, SequenceOfADestroyedTransformEndsAndTooManyStepsAreRefused) {
    engine::GameObject* mark = engine::GameObject::Create("Mark");
    TweenSequence seq;
    // Two more than fit. The extra calls are refused and the count stays at kMaxSteps.
    for (int i = 0; i < TweenSequence::kMaxSteps + 2; ++i) seq.AppendScale(mark->transform(), Vec3(2), 1);
    EXPECT_EQ(seq.StepCount(), TweenSequence::kMaxSteps);
    seq.Play();
    // Each step lasts 1 s and only 0.1 s is run, so the sequence can end here only because its
    // transform is gone.
    engine::Destroy(mark);
    Run(0.1f, 0.01f);
    EXPECT_FALSE(seq.IsPlaying());
}

}  // namespace
