// The runner's `choose`: a row of the open choice as the player's tap, and its refusals.
#include <gtest/gtest.h>

#include "TalkFixture.h"
#include "engine/core/ScriptCommands.h"

namespace {

class TalkCommandTest : public TalkFixture {
protected:
    // Returns the command's own answer, so an empty string means the row was pressed and anything
    // else is the refusal text. What the command writes to out is dropped.
    std::string Choose(const std::vector<std::string>& args) {
        const engine::ScriptCommand* command = engine::FindScriptCommand("choose");
        if (!command) return "no choose command";
        std::string out;
        return (*command)(args, out);
    }
};

TEST_F(TalkCommandTest, ChooseRefusesWithoutAnOpenChoiceAHiddenRowOrABadNumber) {
    EXPECT_EQ(Choose({"1"}), "choose: no choice is open");
    sm->ShowSentakusi("Title", {"A", "B"}, nullptr, nullptr, game::SentakuManager::Sentaku::None);
    // Two labels leave rows 3 to 5 of the panel's five buttons hidden. Row 4 therefore exists but
    // cannot be tapped, while 9 is past the last button and gets a different refusal.
    EXPECT_EQ(Choose({"4"}), "choose: row 4 of the open choice is hidden");
    EXPECT_EQ(Choose({"9"}), "choose: the open choice has no row 9");
    for (const auto& bad : std::vector<std::vector<std::string>>{{}, {""}, {"-1"}, {"1", "2"}})
        EXPECT_EQ(Choose(bad).rfind("usage: choose", 0), 0u);
    // A word that is no number names a row by its label.
    EXPECT_EQ(Choose({"2x"}), "choose: no shown row of the open choice reads \"2x\"");
    EXPECT_EQ(sm->ChoiceSentakusi, -1) << "a refused choose answers nothing";
}

TEST_F(TalkCommandTest, ChoosePressesTheRowOrTheCloseButton) {
    sm->ShowSentakusi("", {"A", "B"}, nullptr, nullptr, game::SentakuManager::Sentaku::None);
    EXPECT_EQ(Choose({"B"}), "");
    EXPECT_EQ(sm->ChoiceSentakusi, 2) << "the row labelled B";
    // The answered choice is taken down in this frame, so the next ShowSentakusi starts from a
    // closed panel.
    Frame();
    sm->ShowSentakusi("", {"A", "B"}, nullptr, nullptr, game::SentakuManager::Sentaku::None);
    EXPECT_EQ(Choose({"2"}), "");
    EXPECT_EQ(sm->ChoiceSentakusi, 2);
    Frame();
    EXPECT_FALSE(command->activeSelf());
    sm->ShowSentakusi("", {"A"}, nullptr, nullptr, game::SentakuManager::Sentaku::None);
    // Row 0 is the number the fixture gives the close button, and it works however many rows are
    // shown.
    EXPECT_EQ(Choose({"0"}), "");
    EXPECT_EQ(sm->ChoiceSentakusi, 0);
}

}  // namespace
