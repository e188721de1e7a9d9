/*
 * Checks the JSON reader behind Value::Parse: its depth limit, its errors and how it keeps keys
 * and numbers. Each test parses text into a Value and looks at the result or at the error message.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Value.h"

using engine::Value;

namespace {

// Nested(3, '[', ']') gives "[[[]]]".
std::string Nested(size_t depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
}

}  // namespace

TEST(Json, NestingUpToTheLimitReadsAndDeeperIsRefusedWithoutRecursion) {
    Value v;
    std::string error;
    ASSERT_TRUE(Value::Parse(Nested(Value::kMaxDepth, '[', ']'), v, error)) << error;
    const Value* inner = &v;
    // The outermost array is level 1, so kMaxDepth - 1 steps inward reach the innermost one, which
    // is empty.
    for (size_t i = 1; i < Value::kMaxDepth; ++i) inner = &(*inner)[0];
    EXPECT_TRUE(inner->isArray() && inner->size() == 0);

    // The last two texts never close their brackets, yet the depth error is expected, so the limit
    // has to act while brackets are being opened.
    for (const std::string& deep :
         {Nested(Value::kMaxDepth + 1, '[', ']'), std::string(100000, '['), "{\"a\":" + std::string(100000, '[')}) {
        EXPECT_FALSE(Value::Parse(deep, v, error));
        EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
    }
}

TEST(Json, BadTextAndNumbersOutOfRangeAreErrorsThatLeaveTheValueAlone) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"1e999", "number overflow parsing '1e999'"},
        {"{\"x\": -1e999}", "number overflow"},
        {"[1, 2", "parse error"},
        {"", "parse error"},
        {"\"\\ud800\"", "parse error"},
        {"[1] 2", "parse error"},
    };
    for (const auto& c : cases) {
        // A known value goes in so that the last check can show a failed parse did not touch it.
        Value v(7);
        std::string error;
        EXPECT_FALSE(Value::Parse(c.text, v, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
        EXPECT_EQ(v, Value(7)) << c.text;
    }
}

TEST(Json, ReadsKeysInOrderWithCommentsAndLargeUnsignedAsNumbers) {
    Value v;
    std::string error;
    ASSERT_TRUE(
        Value::Parse("// authored\n{\"b\": 1, \"a\": [true, null, 2.5, \"s\"], \"b\": 3, \"u\": "
                     "18446744073709551615}",
                     v, error))
        << error;
    ASSERT_EQ(v.members().size(), 3u);
    EXPECT_EQ(v.members()[0].first, "b");
    EXPECT_EQ(v.get("b"), Value(3));  // a repeated key keeps its first place and its last value
    EXPECT_EQ(v.get("a").toJson(), "[true,null,2.5,\"s\"]");
    // The number is 2^64 - 1, too large for a signed 64-bit integer, so it is held as a double.
    EXPECT_FALSE(v.get("u").isInt());
    EXPECT_DOUBLE_EQ(v.get("u").asDouble(), 18446744073709551615.0);
}
