// The talk menu's commands judged by the partner's liking of the player: the answer, the liking change
// and what the partner does; the reply list's draws from short key lists; the extra button's heal; the
// kiss's freeze and the body given back.
#include <gtest/gtest.h>

#include <string>

#include "TalkFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/ControllerHandler.h"
#include "game/character/rig/Health.h"

namespace {

using Move = game::CharacterAI::MoveMode;
using Row = game::TalkManager::Row;

class TalkCommandsByLikingTest : public TalkFixture {
protected:
    // The base constructor has already built the partner and stepped one frame, so its CharacterAI
    // can be fetched here.
    TalkCommandsByLikingTest() {
        other = MakeOtherButton();
        ai = partner->GetComponent<game::CharacterAI>();
    }

    // Opens the menu on the partner at this liking and picks the row.
    void Pick(Row row, int like) {
        // The order matters: ShowTalk resets ChoiceSentakusi to -1, so the row has to be written
        // after it, and the frame then lets the open menu act on it. The liking is set outright,
        // so one pick's change does not carry over into the next.
        partnerStatus->Likability[kPlayerId] = like;
        playerStatus->GiveChara = partner;
        sm->ShowTalk();
        sm->ChoiceSentakusi = static_cast<int>(row);
        Frame();
    }
    // The partner's line now up in a bubble (empty when it says nothing).
    std::string PartnerSays() {
        // Bubbles are matched by the character they belong to, not by position, because the pool
        // is shared and the partner's line may be in whichever bubble was taken.
        for (size_t i = 0; i < kBubbles; ++i)
            if (Bubble(i)->m_Character.get() == partner) return BubbleLine(i);
        return {};
    }

    engine::GameObject* other = nullptr;
    game::CharacterAI* ai = nullptr;
};

TEST_F(TalkCommandsByLikingTest, EachCommandAnswersByLikingAtItsThresholds) {
    struct Case {
        Row row;
        int like;
        const char* line;
        int likeAfter;
    };
    // Pairs sit on both sides of a threshold where possible: Wait changes its answer between 1 and
    // 2, Kiss between 69 and 70. Only the friendly answers move the liking, Hello from 10 to 11
    // and an accepted kiss from 70 to 71; a refusal leaves it as it was.
    const Case cases[] = {
        {Row::Hello, -1, "Huh? Who?", -1},
        {Row::Hello, 10, "Hello!", 11},
        {Row::Comeon, 0, "Huh? Why?", 0},
        {Row::Comeon, 9, "Sorry,I'm busy now.", 9},
        {Row::Apologize, 5, "Huh!?", 5},
        {Row::Apologize, 10, "...?", 10},
        {Row::Wait, 1, "Huh? Why?", 1},
        {Row::Wait, 2, "Sorry,I'm busy now.", 2},
        {Row::Kiss, 20, "No, Thank you.", 20},
        {Row::Kiss, 69, "When we are close...", 69},
        {Row::Kiss, 70, "OK.", 71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.row)) + " at " + std::to_string(c.like));
        Pick(c.row, c.like);
        EXPECT_EQ(PartnerSays(), c.line);
        EXPECT_EQ(PartnerLike(), c.likeAfter);
        EXPECT_FALSE(talkPanel->activeSelf());
        EXPECT_FALSE(sm->isWaitingSentaku);
    }
}

TEST_F(TalkCommandsByLikingTest, AnApologyEndsAnAttackOnlyWhenItBringsTheLikingAbove0) {
    ai->isMoveMode = Move::Attack;
    // An apology adds 10 here: -15 becomes -5, which is still below 0, so the attack stays. The
    // second one takes -5 to 5 and the partner goes idle.
    Pick(Row::Apologize, -15);
    EXPECT_EQ(PartnerLike(), -5);
    EXPECT_EQ(ai->isMoveMode, Move::Attack) << "still disliked: the attack goes on";
    Pick(Row::Apologize, -5);
    EXPECT_EQ(PartnerLike(), 5);
    EXPECT_EQ(ai->isMoveMode, Move::Idle);
}

TEST_F(TalkCommandsByLikingTest, ComeOnEscortsThePlayerFasterByLikingAndWaitLetsGo) {
    // The gains fit (like - 10) / 15 in whole numbers: 24 gives 0, 25 gives 1, 40 gives 2 and 100
    // gives 6.
    const struct {
        int like;
        float gain;
    } cases[] = {{24, 0}, {25, 1}, {40, 2}, {100, 6}};
    for (const auto& c : cases) {
        // Speed goes back to 0.5 before each pick, so a case measures its own gain and not the sum
        // of the earlier ones.
        ai->Speed = 0.5f;
        Pick(Row::Comeon, c.like);
        EXPECT_FLOAT_EQ(ai->Speed, 0.5f + c.gain) << "at " << c.like;
        EXPECT_TRUE(ai->DefendHuman);
        EXPECT_EQ(ai->DefendCharacter.get(), player);
        EXPECT_EQ(ai->isMoveMode, Move::Defend);
    }
    // At 40 the partner obeys Wait and drops the escort; at a liking of 2 the same command is
    // refused.
    Pick(Row::Wait, 40);
    EXPECT_FALSE(ai->DefendHuman);
    EXPECT_EQ(ai->isMoveMode, Move::Idle);
}

TEST_F(TalkCommandsByLikingTest, AReplyListFromOneCompliantKeyRepeatsItAndAnEmptyListAddsNoRows) {
    // The first three rows are drawn from the compliments. A single key must fill all three, so a
    // draw that insists on different keys may not loop forever on a short list. Clearing the money
    // list still leaves five rows.
    talkMenu->TalkCompliment = {"綺麗だね。"};
    talkMenu->TalkGivemeMoney.clear();
    Pick(Row::Talk, 0);
    ASSERT_EQ(talkMenu->TalkList.size(), 5u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(talkMenu->TalkList[i], "綺麗だね。");
    // The pick opened the reply list, which has to be closed and seen as closed before the menu
    // can be opened again.
    sm->CancelSentakusi();
    Frame();

    // With all three sources empty the list must end up empty as well, without the five rows of
    // the previous opening.
    talkMenu->TalkCompliment.clear();
    talkMenu->TalkBelittle.clear();
    Pick(Row::Talk, 0);
    EXPECT_TRUE(talkMenu->TalkList.empty());
}

TEST_F(TalkCommandsByLikingTest, AHealCostsOnlyWhenItsLabelNamesThePrice) {
    auto* health = player->AddComponent<game::PlayerRig::Health>();
    health->m_CurrentHealth = 30;
    // The price is read from the label, so 2999 is one short and neither money nor health moves.
    // At exactly 3000 the heal goes through and leaves 0.
    partnerChat->TalkOther = "HEAL 3000";
    playerStatus->Money = 2999;
    Pick(Row::Other, 0);
    EXPECT_EQ(playerStatus->Money, 2999);
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, 30) << "not enough: no healing";
    EXPECT_EQ(sm->ChoiceSentakusi, 0);

    playerStatus->Money = 3000;
    Pick(Row::Other, 0);
    EXPECT_EQ(playerStatus->Money, 0);
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, health->m_MaxHealth);

    health->m_CurrentHealth = 30;
    partnerChat->TalkOther = "HEAL";
    Pick(Row::Other, 0);
    EXPECT_EQ(playerStatus->Money, 0) << "a heal without a price is free";
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, health->m_MaxHealth);
}

TEST_F(TalkCommandsByLikingTest, AfterAKissThePlayersBodyGetsBackThePhysicsItHad) {
    auto* body = player->AddComponent<engine::Rigidbody>();
    // A constraint is set beforehand so that giving the old value back can be told apart from
    // merely clearing the freeze.
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    auto* handlerOfInput = player->AddComponent<game::PlayerRig::ControllerHandler>();
    Pick(Row::Kiss, 70);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(handlerOfInput->enabled());
    EXPECT_EQ(PlayerLike(), 0) << "the kiss raises the partner's liking only";
    // Five seconds at 60 frames a second, plus two frames to get past the end of the kiss.
    Frame(5 * 60 + 2);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(handlerOfInput->enabled());
}

}  // namespace
