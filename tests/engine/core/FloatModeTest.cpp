/*
 * Checks that floats too small to be normal become zero while an Engine or a ScopedFlushDenormals
 * is alive, and that the earlier mode returns when it goes.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/FloatMode.h"

namespace engine {
namespace {

// Through volatiles, so the compiler cannot work the products out at build time.
float Product(float a, float b) {
    volatile float x = a, y = b;
    return x * y;
}

float TinyHalf() {
    volatile float tiny = 1e-39f;  // below the smallest normal float
    return tiny * 0.5f;
}

TEST(FloatModeTest, AnEngineFlushesNumbersTooSmallToBeNormalAndGivesTheModeBack) {
    // The product is about 1e-40, below the smallest normal float (about 1.2e-38) but still above
    // zero when denormals are kept.
    ASSERT_GT(Product(1e-30f, 1e-10f), 0.0f) << "outside an engine the plain rules hold";
    {
        // The block ends the engine's life before the checks that follow it.
        Engine engine;
        EXPECT_EQ(Product(1e-30f, 1e-10f), 0.0f);
        EXPECT_EQ(TinyHalf(), 0.0f);
        EXPECT_FLOAT_EQ(Product(1e-20f, 1e-10f), 1e-30f) << "normal numbers are untouched";
    }
    EXPECT_GT(Product(1e-30f, 1e-10f), 0.0f);
    EXPECT_GT(TinyHalf(), 0.0f);
}

TEST(FloatModeTest, NestedScopesRestoreInTurn) {
    {
        ScopedFlushDenormals outer;
        {
            ScopedFlushDenormals inner;
            EXPECT_EQ(Product(1e-30f, 1e-10f), 0.0f);
        }
        EXPECT_EQ(Product(1e-30f, 1e-10f), 0.0f) << "the outer scope still holds";
    }
    EXPECT_GT(Product(1e-30f, 1e-10f), 0.0f);
}

}  // namespace
}  // namespace engine
