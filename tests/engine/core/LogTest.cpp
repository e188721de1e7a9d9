#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "support/AllocationCounter.h"

TEST(Log, ControlCharactersFromDataAreEscapedInEveryEntry) {
    engine::Log::ClearRecent();
    const std::string name = std::string("Ann\x1b[2J\x07") + '\0' + "\x7f";
    engine::LogError("character \"{}\" is refused", name);
    ASSERT_EQ(engine::Log::Recent().size(), 1u);
    EXPECT_EQ(engine::Log::Recent()[0].text, "character \"Ann\\x1b[2J\\x07\\x00\\x7f\" is refused");
    EXPECT_EQ(engine::Log::Printable("two\tcells\nand a line, 日本語"), "two\tcells\nand a line, 日本語");
}

// Past the point where the oldest half of the kept lines is dropped, and through a sink that logs
// lines of its own: every line arrives whole and in order, and formatting and keeping them allocates
// nothing.
TEST(Log, ThousandsOfLinesKeepTheirOrderAndAllocateNothing) {
    engine::Log::ClearRecent();
    const std::string who = "a student with a rather long name, longer than a short string holds";
    std::vector<std::string> seen;
    seen.reserve(16);
    int echoed = 0;
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.text.rfind("echo", 0) == 0) return;
        if (seen.size() < seen.capacity()) seen.push_back(e.text);
        if (e.level == engine::LogLevel::Warning) {
            ++echoed;
            engine::LogInfo("echo of {}", e.text.size());
        }
    });
    for (int i = 0; i < 2500; ++i) engine::LogInfo("{} takes {} damage from {}", who, i, "Ann");
    const long before = kvtest::g_allocations.load();
    for (int i = 2500; i < 7000; ++i) engine::LogInfo("{} takes {} damage from {}", who, i, "Ann");
    const long allocated = kvtest::g_allocations.load() - before;
    engine::LogWarning("last line {}", 7000);
    engine::Log::RemoveSink(sink);

    EXPECT_EQ(allocated, 0);
    const auto& recent = engine::Log::Recent();
    ASSERT_GE(recent.size(), 1000u);
    // A sink's own line is kept before the line it was shown, as every sink sees a line before the list.
    EXPECT_EQ(recent.back().text, "last line 7000");
    EXPECT_EQ(recent[recent.size() - 2].text, "echo of 14");
    EXPECT_EQ(recent[recent.size() - 3].text, who + " takes 6999 damage from Ann");
    EXPECT_EQ(recent.front().text, who + " takes " + std::to_string(7000 - (recent.size() - 2)) + " damage from Ann");
    EXPECT_EQ(echoed, 1);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), who + " takes 0 damage from Ann");
}
