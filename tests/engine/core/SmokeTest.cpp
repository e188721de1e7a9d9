/*
 * Loads a two-object scene from inline JSON, steps one frame and checks fields, references and the
 * order of recorded hooks.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

using namespace engine;

TEST(Smoke, SceneFromTextRunsHooksAndFields) {
    Engine e;
    coretest::Journal().clear();
    // A names B before B has been read, so the references can only be resolved once both objects
    // exist.
    Scene* s = e.scenes().LoadFromText(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "speed": 7, "target": "B", "peer": "B"}]},
        {"name": "B", "components": [{"type": "Recorder"}]}]})",
                                       "Test");
    ASSERT_NE(s, nullptr);
    e.Step(0.02f);
    auto* a = e.Find("A")->GetComponent<coretest::Recorder>();
    EXPECT_EQ(a->speed, 7);
    EXPECT_EQ(a->target.get(), e.Find("B"));
    EXPECT_EQ(a->peer.get(), e.Find("B")->GetComponent<coretest::Recorder>());
    ASSERT_GE(coretest::Journal().size(), 6u);
    EXPECT_EQ(coretest::Journal()[0], "A.Awake");
    EXPECT_EQ(coretest::Journal()[1], "A.OnEnable");
    EXPECT_EQ(coretest::Journal()[2], "B.Awake");
    // Both objects have woken before the first one starts.
    EXPECT_EQ(coretest::Journal()[4], "A.Start");
}
