// The talk menu as far as the talk reply list: opening on the talk target, the Other button, the Talk
// command's list and the menu closing itself once the pick is seen.
#include <gtest/gtest.h>

#include "TalkFixture.h"

namespace {

using Sentaku = game::SentakuManager::Sentaku;

class TalkMenuTest : public TalkFixture {
protected:
    TalkMenuTest() {
        other = MakeOtherButton();
        // Clicking this button picks the Talk command through the stored UI call, where other
        // tests write ChoiceSentakusi directly.
        talkButton = MakeButton(talkPanel, "Command6", 6);
    }
    engine::GameObject* other = nullptr;
    engine::GameObject* talkButton = nullptr;
};

TEST_F(TalkMenuTest, WithoutATalkTargetNothingOpensAndTimeRuns) {
    // Time is stopped beforehand so that the 1 expected below can only come from ShowTalk.
    engine::Time::setTimeScale(0);
    sm->ShowTalk();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(talkPanel->activeSelf());
    EXPECT_FALSE(sm->isWaitingSentaku);
}

TEST_F(TalkMenuTest, TheMenuOpensOnTheTargetWithItsOtherButton) {
    playerStatus->GiveChara = partner;
    partnerChat->TalkOther = "Information";
    sm->ShowTalk();
    EXPECT_TRUE(talkPanel->activeSelf());
    EXPECT_TRUE(sm->isWaitingSentaku);
    EXPECT_EQ(sm->ChoiceSentakusi, -1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(other->activeSelf());
    EXPECT_EQ(talkMenu->OtherText->text, "Information");

    // ShowTalk is called again while the menu is still open, and it must look at the label afresh
    // and hide a button it showed before.
    partnerChat->TalkOther.clear();
    sm->ShowTalk();
    EXPECT_FALSE(other->activeSelf()) << "no Other text, no Other button";
}

TEST_F(TalkMenuTest, TheTalkCommandOpensTheReplyListAboutThePartner) {
    playerStatus->GiveChara = partner;
    sm->ShowTalk();
    // The click only records the pick, and the menu acts on it in the next frame. That has to work
    // although the open menu holds the time scale at 0.
    ASSERT_EQ(talkButton->GetComponent<engine::Button>()->Click(), "");
    Frame();
    EXPECT_FALSE(talkPanel->activeSelf());
    EXPECT_TRUE(command->activeSelf());
    EXPECT_TRUE(sm->isWaitingSentaku) << "the follow-up list waits";
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(controls->activeSelf()) << "the menu leaves the controls to the follow-up list";
    EXPECT_EQ(handler->sentaku, Sentaku::Talk1);
    EXPECT_EQ(handler->EventChara.get(), partner);
    ASSERT_EQ(talkMenu->TalkList.size(), 5u);
    // Entries 0 to 2 are compliments and 3 to 4 insults. With the full key lists, two draws from
    // one group must not repeat.
    EXPECT_NE(talkMenu->TalkList[0], talkMenu->TalkList[1]);
    EXPECT_NE(talkMenu->TalkList[3], talkMenu->TalkList[4]);
    for (size_t i = 0; i < kRows; ++i) EXPECT_TRUE(RowShown(i));
    EXPECT_FALSE(titleBox->activeSelf());

    // Row 4 is TalkList[3], the first of the two insults, and it takes the liking to -3. Answering
    // this second list is what finally gives back the controls and the running time.
    Press(4);  // an insult
    Frame();
    EXPECT_EQ(PartnerLike(), -3);
    EXPECT_FALSE(command->activeSelf());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(TalkMenuTest, HidingTheMenuFromOutsideEndsItsWait) {
    playerStatus->GiveChara = partner;
    sm->ShowTalk();
    // No row was answered, so HideTalk itself has to replace the waiting -1 with 0, the value of a
    // closed menu. All of this is checked without a frame in between.
    sm->HideTalk();
    EXPECT_FALSE(talkPanel->activeSelf());
    EXPECT_FALSE(sm->isWaitingSentaku) << "else the talk probe and the talk button stay off";
    EXPECT_EQ(sm->ChoiceSentakusi, 0);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(TalkMenuTest, ClosingTheMenuGivesTheControlsBack) {
    playerStatus->GiveChara = partner;
    sm->ShowTalk();
    // Writing 0 answers like the close button. Unlike HideTalk, it takes effect only when the menu
    // reads it in the next frame.
    sm->ChoiceSentakusi = 0;
    Frame();
    EXPECT_FALSE(talkPanel->activeSelf());
    EXPECT_FALSE(sm->isWaitingSentaku);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
