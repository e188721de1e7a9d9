// The speech bubbles: which pooled bubble a line takes, the name over it, and the bubble freeing
// itself when its time is up.
#include <gtest/gtest.h>

#include "TalkFixture.h"

namespace {

// Sends lines through ChatNewText and looks at which bubble of the pool takes them, under which
// name and for how long. A bubble already showing the speaker's displayed name is used again;
// otherwise the last free one is taken, and the first when none is free. The remaining time runs
// down with game time as frames pass, so a list that stops time also holds the bubbles.
class SpeechBubbleTest : public TalkFixture {
protected:
    // The bubble shows a name derived from the ID, not the object name: "B" with ID 21 appears as
    // Name21. Tests that need separate bubbles must therefore give separate IDs.
    engine::GameObject* Speaker(const std::string& name, int id) { return MakeCharacter(name, id); }
    // The default of 15 seconds keeps a line up through the short tests; those about expiry pass a
    // shorter time.
    void Say(engine::GameObject* who, const std::string& line, float seconds = 15) {
        sm->ChatNewText(who, line, 0.22f, 4, seconds, nullptr);
    }
};

TEST_F(SpeechBubbleTest, ALineTakesTheLastFreeBubbleAndAFullPoolTakesOverTheFirst) {
    Say(partner, "one");
    EXPECT_EQ(BubbleName(2), "Name20") << "the last free bubble of the pool";
    EXPECT_TRUE(sm->chatUI[2]->activeSelf());
    Say(Speaker("B", 21), "two");
    EXPECT_EQ(BubbleName(1), "Name21");
    Say(Speaker("C", 22), "three");
    EXPECT_EQ(BubbleName(0), "Name22");
    // The three lines before filled bubbles 2, 1 and 0 in that order, so the fourth speaker has to
    // replace one.
    Say(Speaker("D", 23), "four");
    EXPECT_EQ(BubbleName(0), "Name23") << "no bubble free and none with the name: the first";
    EXPECT_EQ(BubbleLine(0), "four");
}

TEST_F(SpeechBubbleTest, ASpeakerAgainOrAnotherOfTheSameNameKeepsOneBubble) {
    Say(partner, "first", 15);
    Say(partner, "again", 3);
    EXPECT_EQ(BubbleLine(2), "again");
    // The new line's time replaces what was left and is not added to it, so the bubble has 3
    // seconds and not 18.
    EXPECT_FLOAT_EQ(Bubble(2)->ChatVisibleTime, 3);
    EXPECT_TRUE(Bubble(1)->IsFree());
    // A different object with the partner's ID has the same displayed name. It takes over the
    // partner's bubble, and the bubble's character changes with it.
    Say(Speaker("Twin", kPartnerId), "the twin");
    EXPECT_EQ(BubbleLine(2), "the twin") << "equal displayed names share a bubble";
    EXPECT_EQ(Bubble(2)->m_Character.get()->name(), "Twin");
}

// A changed name wins over the ID in both languages. Otherwise ID 5 gives a name by language, -1
// falls back to the record's own name, and 0, 31 and 400 give an empty one.
TEST_F(SpeechBubbleTest, TheNameByRecordAndLanguage) {
    struct Case {
        int id;
        bool nameChange;
        bool japanese;
        const char* expected;
    };
    // No text service here: a record without an ID shows its own name as the text service would
    // give it without a row.
    const Case cases[] = {
        {5, false, false, "Name5"}, {5, false, true, "名前5"}, {5, true, false, "Ren"}, {5, true, true, "Ren"},
        {-1, false, false, "Ren"},  {0, false, false, ""},     {31, false, false, ""},  {400, false, true, ""},
    };
    for (const Case& c : cases) {
        // A bare record is enough, because ChatName needs no speaker in the scene and no bubble.
        game::CharacterStatus status;
        status.ID = c.id;
        status.Name = "Ren";
        status.NameChange = c.nameChange;
        EXPECT_EQ(sm->ChatName(status, c.japanese), c.expected) << "ID " << c.id;
    }
}

TEST_F(SpeechBubbleTest, NoSpeakerOrASilencedOneShowsNothing) {
    Say(nullptr, "nobody");
    partnerStatus->FukidashiON = false;
    Say(partner, "silenced");
    Say(talkPanel, "a panel has no record");
    // The whole pool is checked, so a line that went to an unexpected bubble would also be
    // noticed.
    for (size_t i = 0; i < kBubbles; ++i) EXPECT_TRUE(Bubble(i)->IsFree());
}

TEST_F(SpeechBubbleTest, ABubbleFreesItselfWhenItsTimeIsUpOrItsSpeakerIsGone) {
    Say(partner, "short", 0.5f);
    // Half a second is 30 frames at 60 per second: after 20 the line still shows, after 40 it is
    // gone.
    Frame(20);
    EXPECT_FALSE(Bubble(2)->IsFree());
    Frame(20);
    EXPECT_TRUE(Bubble(2)->IsFree());
    EXPECT_TRUE(BubbleLine(2).empty());

    engine::GameObject* other = Speaker("Leaver", 22);
    // This line has the default 15 seconds, so five frames cannot use up its time and only the
    // loss of the speaker can free the bubble.
    Say(other, "bye");
    engine::Destroy(other);
    Frame(5);
    EXPECT_TRUE(Bubble(2)->IsFree());
}

TEST_F(SpeechBubbleTest, TimeStoppedByAChoiceHoldsTheBubble) {
    Say(partner, "wait", 0.5f);
    sm->ShowSentakusi("", {"A"}, nullptr, nullptr, game::SentakuManager::Sentaku::None);
    // Sixty frames are twice what a half-second line needs when time runs.
    Frame(60);
    EXPECT_FALSE(Bubble(2)->IsFree());
}

}  // namespace
