// The one choice protocol: opening fills the panel, waits and stops time; a row button answers; the
// world manager closes the list in the frame of the answer before its reader acts; the reader acts
// once; the context serves one list; an abandoned list is answered 0.
#include <gtest/gtest.h>

#include "TalkFixture.h"
#include "game/character/rig/CharacterRespawner.h"

namespace {

using Sentaku = game::SentakuManager::Sentaku;

class ChoiceProtocolTest : public TalkFixture {
protected:
    // A talk reply list of two compliments and an insult, about the partner.
    void OpenTalkList() {
        talkMenu->TalkList = {"綺麗だね。", "頭いいよね。", "お前バカだろ。"};
        handler->ShowSentaku(Sentaku::Talk1, "", talkMenu->TalkList, partner);
    }
};

TEST_F(ChoiceProtocolTest, OpeningFillsThePanelWaitsFreezesTheControlsAndStopsTime) {
    sm->ShowSentakusi("", {"A", "", "C"}, nullptr, nullptr, Sentaku::None);
    EXPECT_EQ(sm->ChoiceSentakusi, -1);
    EXPECT_TRUE(sm->isWaitingSentaku);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(command->activeSelf());
    EXPECT_FALSE(titleBox->activeSelf()) << "an empty title hides the title box";
    // Rows 1 and 3 show; an empty row and the buttons beyond the rows are hidden.
    const bool shown[kRows] = {true, false, true, false, false};
    for (size_t i = 0; i < kRows; ++i) EXPECT_EQ(RowShown(i), shown[i]) << "row " << i + 1;
    EXPECT_EQ(choice->RowText(2), "C");

    sm->ShowSentakusi("Title", {"1", "2", "3", "4", "5", "6", "7"}, nullptr, nullptr, Sentaku::None);
    EXPECT_TRUE(titleBox->activeSelf());
    for (size_t i = 0; i < kRows; ++i) EXPECT_TRUE(RowShown(i)) << "rows beyond the buttons are dropped";
}

TEST_F(ChoiceProtocolTest, APickClosesInItsFrameAndIsActedOnOnce) {
    partnerStatus->isPersonality = game::CharacterStatus::Personality::Futu;
    playerStatus->Intelligence = 35;
    OpenTalkList();
    Frame(3);
    EXPECT_TRUE(sm->isWaitingSentaku) << "an unanswered list keeps waiting";
    EXPECT_EQ(engine::Time::timeScale(), 0);

    Press(1);
    Frame();
    EXPECT_FALSE(sm->isWaitingSentaku);
    EXPECT_FALSE(command->activeSelf());
    EXPECT_EQ(sm->ChoiceSentakusi, 1) << "the answer stays readable after the close";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(controls->activeSelf()) << "the handler gave the controls back";
    EXPECT_FALSE(handler->enabled());
    EXPECT_EQ(handler->sentaku, Sentaku::None);
    // A compliment to a plain partner in a good mood: 2 plus the player's intelligence / 10, both ways.
    EXPECT_EQ(PartnerLike(), 5);
    EXPECT_EQ(PlayerLike(), 5);
    EXPECT_EQ(BubbleName(2), "Name20") << "the partner answers in its bubble with its name";
    EXPECT_FALSE(BubbleLine(2).empty());
    EXPECT_NEAR(Bubble(2)->ChatVisibleTime, game::ChatEvent::kLineSeconds, 0.05f);

    Frame(5);
    EXPECT_EQ(PartnerLike(), 5) << "the same pick is acted on exactly once";
}

TEST_F(ChoiceProtocolTest, RowZeroClosesWithoutAPickAndOnlyGivesTheControlsBack) {
    OpenTalkList();
    Press(0);
    Frame();
    EXPECT_FALSE(sm->isWaitingSentaku);
    EXPECT_EQ(sm->ChoiceSentakusi, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_EQ(PartnerLike(), 0);
    EXPECT_TRUE(Bubble(2)->IsFree()) << "nobody speaks";
}

TEST_F(ChoiceProtocolTest, AnInsultCostsTheInsulterOnTheInsultedSideOnly) {
    OpenTalkList();
    Press(3);
    Frame();
    EXPECT_EQ(PartnerLike(), -3);
    EXPECT_EQ(PlayerLike(), 0);
}

TEST_F(ChoiceProtocolTest, AnOpenerWithoutContextClearsTheContextOfAnEarlierList) {
    OpenTalkList();
    EXPECT_EQ(handler->EventChara.get(), partner);
    // An order list opened over it carries no character, object or context.
    sm->ShowSentakusi("Order", {"Tea", "Cake"}, nullptr, nullptr, Sentaku::None);
    EXPECT_EQ(handler->sentaku, Sentaku::None);
    EXPECT_EQ(handler->EventChara.get(), nullptr);
    Press(1);
    Frame();
    EXPECT_EQ(PartnerLike(), 0) << "the earlier talk partner does not react to the order rows";
    EXPECT_TRUE(Bubble(2)->IsFree());
}

TEST_F(ChoiceProtocolTest, AnOrderListReplacedWhileItWaitsIsNeverAnswered) {
    auto* listener = engine_.CreateGameObject("Sushi")->AddComponent<talk_test::RowListener>();
    engine::UiCall call;
    call.target = &listener->gameObject();
    call.component = "RowListener";
    call.method = "OnRow";
    partnerChat->m_EventSentaku.push_back(call);
    auto openOrders = [&] {
        sm->ShowSentakusi("Order", {"Tea", "Cake"}, nullptr, nullptr, Sentaku::None);
        partnerChat->isWaitSentaku = true;
        partnerChat->WaitSentakuList = sm->SentakuOpenCount;
    };

    openOrders();
    Press(2);
    Frame();
    EXPECT_EQ(listener->rows, std::vector<int>{2});
    EXPECT_TRUE(partnerChat->isOrdered);

    openOrders();
    OpenTalkList();  // another list takes the panel over while the order list waits
    Press(1);
    Frame();
    EXPECT_EQ(listener->rows, std::vector<int>{2}) << "the talk pick is not taken as an order";
    EXPECT_FALSE(partnerChat->isWaitSentaku);
    EXPECT_EQ(PartnerLike(), 2) << "the list that held the panel got the pick";
}

TEST_F(ChoiceProtocolTest, AnAbandonedListIsAnsweredZeroThroughTheCancelPath) {
    OpenTalkList();
    sm->CancelSentakusi();
    EXPECT_EQ(sm->ChoiceSentakusi, 0);
    EXPECT_FALSE(sm->isWaitingSentaku);
    EXPECT_FALSE(command->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Frame();
    EXPECT_EQ(PartnerLike(), 0);
    EXPECT_FALSE(handler->enabled());
    EXPECT_TRUE(controls->activeSelf());

    sm->CancelSentakusi();  // nothing waits: a later cancel leaves the last answer alone
    EXPECT_EQ(sm->ChoiceSentakusi, 0);

    // Closing a list that was never answered (the player's respawn) abandons it the same way.
    OpenTalkList();
    sm->HideSentakusi();
    EXPECT_EQ(sm->ChoiceSentakusi, 0);
    Frame();
    EXPECT_EQ(PartnerLike(), 0);
    EXPECT_FALSE(handler->enabled()) << "the handler does not wait on to act on a later list";

    // The player's respawn abandons a waiting list too.
    OpenTalkList();
    player->AddComponent<game::PlayerRig::CharacterRespawner>()->SpawnLocal({0, 0, 0}, engine::Quat{});
    EXPECT_EQ(sm->ChoiceSentakusi, 0);
    EXPECT_FALSE(sm->isWaitingSentaku);
    Frame();
    EXPECT_EQ(PartnerLike(), 0);
}

TEST_F(ChoiceProtocolTest, ClosingRestoresTimeButLeavesTheControlsToTheReader) {
    sm->SousaCanvasActive(false);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "freezing the controls leaves the time scale";
    sm->ShowSentakusi("", {"A"}, nullptr, nullptr, Sentaku::None);
    sm->HideSentakusi();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(controls->activeSelf());
    engine::Time::setTimeScale(0);
    sm->SousaCanvasActive(true);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(controls->activeSelf());
}

}  // namespace
