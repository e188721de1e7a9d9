#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

TEST(Log, ControlCharactersFromDataAreEscapedInEveryEntry) {
    engine::Log::ClearRecent();
    const std::string name = std::string("Ann\x1b[2J\x07") + '\0' + "\x7f";
    engine::LogError("character \"{}\" is refused", name);
    ASSERT_EQ(engine::Log::Recent().size(), 1u);
    EXPECT_EQ(engine::Log::Recent()[0].text, "character \"Ann\\x1b[2J\\x07\\x00\\x7f\" is refused");
    EXPECT_EQ(engine::Log::Printable("two\tcells\nand a line, 日本語"), "two\tcells\nand a line, 日本語");
}
