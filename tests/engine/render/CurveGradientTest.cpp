// Animation curves (Hermite segments) and colour gradients, evaluated and read from authored values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/TypeInfo.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Gradient.h"

namespace engine {
namespace {

// Checks curves and gradients against values worked out by hand. Curves are built from keys of
// time, value, in tangent and out tangent, and evaluated inside, outside and exactly on their
// keys; gradients mix a colour list and an alpha list that have separate times. Both types are
// also filled from parsed JSON through their type information and then evaluated the same way, so
// the authored field names are covered too.
TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutside) {
    // 0 -> 1 over [0, 1] with slope 1 at both ends is the straight line; flat tangents give smoothstep.
    const AnimationCurve linear({{0, 0, 1, 1}, {1, 1, 1, 1}});
    // With flat tangents the value is 10 * (3u^2 - 2u^3), where u = t / 2. At t = 0.5, u is 0.25,
    // and 10 * (0.1875 - 0.03125) = 1.5625.
    const AnimationCurve smooth({{0, 0, 0, 0}, {2, 10, 0, 0}});
    struct Case {
        const AnimationCurve* curve;
        float t;
        float expected;
    };
    const Case cases[] = {
        {&linear, 0.25f, 0.25f}, {&linear, 0.5f, 0.5f},    {&linear, -3, 0}, {&linear, 7, 1},
        {&smooth, 1, 5},         {&smooth, 0.5f, 1.5625f}, {&smooth, 2, 10}, {&smooth, 1.5f, 8.4375f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;
}

TEST(AnimationCurveTest, ManyKeysPickTheRightSegment) {
    AnimationCurve curve;
    // AddKey returns the index the key takes in time order: time 2 goes in first at 0, time 0 goes
    // before it at 0, and time 1 lands between them at 1.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1) << "one key per time";
    ASSERT_EQ(curve.length(), 3);
    // The values already lie on 10 t, so a slope of 10 on both sides of each key makes both
    // segments straight and the expected results simple.
    for (auto& k : curve.keys) k.inTangent = k.outTangent = 10;  // the line 10 t
    EXPECT_NEAR(curve.Evaluate(0.5f), 5, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(1.75f), 17.5f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(1), 10, 1e-5f);
}

TEST(AnimationCurveTest, EdgeShapes) {
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0) << "no keys";
    EXPECT_EQ(AnimationCurve({{1, 4, 0, 0}}).Evaluate(-5), 4) << "one key";
    const float inf = std::numeric_limits<float>::infinity();
    // Putting an infinite tangent into the Hermite sum would give no usable number, so such a
    // segment keeps its left value until the next key's time is reached.
    const AnimationCurve step({{0, 1, 0, inf}, {1, 2, inf, 0}});
    EXPECT_EQ(step.Evaluate(0.9f), 1) << "an infinite tangent holds the value";
    EXPECT_EQ(step.Evaluate(1), 2);
    // NaN compares false with any time, so a plain range check or key search cannot place it; the
    // first key's value is expected.
    EXPECT_EQ(AnimationCurve({{0, 1, 0, 0}, {1, 2, 0, 0}}).Evaluate(std::nanf("")), 1);
}

TEST(AnimationCurveTest, ReadsFromAuthoredValues) {
    Value v;
    std::string error;
    ASSERT_TRUE(Value::Parse(R"({"keys": [{"time": 0, "value": 0, "inTangent": 2, "outTangent": 2},
                                          {"time": 1, "value": 2, "inTangent": 2, "outTangent": 2}]})",
                             v, error));
    AnimationCurve curve;
    ASSERT_TRUE(WriteValue(TypeOf<AnimationCurve>(), &curve, v, nullptr, error)) << error;
    // The line rises from 0 to 2 with slope 2, so halfway it reads 1.
    EXPECT_NEAR(curve.Evaluate(0.5f), 1, 1e-5f);
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
    Gradient g;
    // The colour keys are given out of time order on purpose: 0.5, 0, 1. At t = 0.25 the colour is
    // halfway from red to blue, while alpha has gone a quarter of the way from 1 to 0, giving
    // 0.75.
    g.SetKeys({{{0, 0, 1, 1}, 0.5f}, {{1, 0, 0, 1}, 0.0f}, {{0, 1, 0, 1}, 1.0f}}, {{1, 0}, {0, 1}});
    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {0, {1, 0, 0, 1}},       {0.25f, {0.5f, 0, 0.5f, 0.75f}},
        {0.5f, {0, 0, 1, 0.5f}}, {0.75f, {0, 0.5f, 0.5f, 0.25f}},
        {1, {0, 1, 0, 0}},       {-1, {1, 0, 0, 1}},
        {2, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << "t = " << c.t;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << "t = " << c.t;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << "t = " << c.t;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << "t = " << c.t;
    }
}

TEST(GradientTest, FixedModeHoldsTheNextKeyAndEmptyIsOpaqueWhite) {
    Gradient g;
    g.mode = GradientMode::Fixed;
    // Fixed mode takes the first key at or after t: 0.1 gives the key at 0.3, 0.5 gives the one at
    // 0.7, and past the last key that one holds. With no alpha keys, alpha reads 1.
    g.SetKeys({{{1, 0, 0, 1}, 0.3f}, {{0, 0, 1, 1}, 0.7f}}, {});
    EXPECT_EQ(g.Evaluate(0.1f), (Color{1, 0, 0, 1}));
    EXPECT_EQ(g.Evaluate(0.5f), (Color{0, 0, 1, 1}));
    EXPECT_EQ(g.Evaluate(0.9f), (Color{0, 0, 1, 1}));
    EXPECT_EQ(Gradient().Evaluate(0.5f), (Color{1, 1, 1, 1}));
}

TEST(GradientTest, ReadsFromAuthoredValues) {
    Value v;
    std::string error;
    ASSERT_TRUE(Value::Parse(R"({"colorKeys": [{"color": [0, 0, 0, 1], "time": 0}, {"color": [1, 1, 1, 1], "time": 1}],
                                 "alphaKeys": [{"alpha": 1, "time": 0}], "mode": "Blend"})",
                             v, error));
    Gradient g;
    ASSERT_TRUE(WriteValue(TypeOf<Gradient>(), &g, v, nullptr, error)) << error;
    EXPECT_NEAR(g.Evaluate(0.25f).g, 0.25f, 1e-5f);
}

}  // namespace
}  // namespace engine
