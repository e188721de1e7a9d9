// What the contexts do with an answer: the money a partner gives for the asking, the paid revival, and
// the part-time job whose pay arrives whenever the host reports the video watched.
#include <gtest/gtest.h>

#include "TalkFixture.h"
#include "game/character/rig/CharacterRespawner.h"
#include "game/character/rig/Health.h"
#include "game/ui/AdManager.h"

namespace {

using Sentaku = game::SentakuManager::Sentaku;

// Opens a list under a given context, presses a row and runs one frame, then checks what the
// answer did to money, liking, respawns and speech. Some effects come later than that frame: a
// refused revival closes on the next one, the respawn follows within 40 frames, and the job pays
// only when the ad manager is told that the video was played. Tests therefore check the state both
// before and after the later step.
class ChoiceOutcomesTest : public TalkFixture {
protected:
    // Rows count from 1, and 0 would close the list without a pick. Only one frame runs, so a
    // caller waiting for a later effect must run more.
    void Answer(Sentaku context, const std::vector<std::string>& rows, int n) {
        handler->ShowSentaku(context, "", rows, partner);
        Press(static_cast<size_t>(n));
        Frame();
    }
};

TEST_F(ChoiceOutcomesTest, AMoneyRequestBringsAboutMoodPlusLikingButNeverMoreThanThePartnerHolds) {
    // The divisions drop their remainders, which is why S 30 gives 31: 500 / 30 is 16 and 500 / 16
    // is 31. In the third row S is 200 against 100 held, where 100 / 200 would be 0 and could not
    // serve as a divisor; the gift is the 100 held.
    const struct {
        int like, mood, held, given;
    } cases[] = {
        {11, 9, 500, 20},                      // S 20: 500 / (500 / 20)
        {20, 10, 500, 31},                     // S 30: q 16, 500 / 16
        {100, 100, 100, 100}, {11, 0, 0, 11},  // holding nothing counts as 100: q 9, 100 / 9
        {10, 10, 500, 0},                      // neither above 10: "When we are close..."
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("like " + std::to_string(c.like) + " mood " + std::to_string(c.mood));
        // All four values are set for each case, because the case before has paid the player and
        // lowered the liking.
        playerStatus->Money = 0;
        partnerStatus->Likability[kPlayerId] = c.like;
        partnerStatus->isMood = c.mood;
        partnerStatus->Money = c.held;
        talkMenu->TalkList = {"お金ちょうだい。"};
        Answer(Sentaku::Talk1, talkMenu->TalkList, 1);
        EXPECT_EQ(playerStatus->Money, c.given);
        EXPECT_EQ(partnerStatus->Money, c.held) << "the partner's own money does not change";
        // A gift costs one point of liking, so 11 becomes 10, while a refusal leaves it as it was.
        EXPECT_EQ(PartnerLike(), c.given > 0 ? c.like - 1 : c.like);
    }
}

TEST_F(ChoiceOutcomesTest, ARevivalNeedsTheWhole5000AndBringsTheFallenBack) {
    auto* health = partner->AddComponent<game::PlayerRig::Health>();
    auto* respawner = partner->AddComponent<game::PlayerRig::CharacterRespawner>();
    health->m_CurrentHealth = 0;
    sm->ChangeCharacter = {player, partner};
    // One short of the price, so the refusal is tested right at its edge.
    playerStatus->Money = 4999;
    Answer(Sentaku::NekogamiFukkatu, {"OK", "Cancel"}, 1);
    EXPECT_EQ(playerStatus->Money, 4999);
    EXPECT_EQ(sm->ChoiceSentakusi, 0);
    EXPECT_EQ(handler->sentaku, Sentaku::NekogamiFukkatu) << "the refusal ends the frame; the next one closes";
    Frame();
    EXPECT_EQ(handler->sentaku, Sentaku::None);

    playerStatus->Money = 5000;
    Answer(Sentaku::NekogamiFukkatu, {"OK", "Cancel"}, 1);
    EXPECT_EQ(playerStatus->Money, 0);
    // The money goes in the frame of the pick but the respawn does not, so the 40 frames that
    // follow are needed before the count can be 1.
    EXPECT_EQ(respawner->SpawnCount, 0);
    Frame(40);
    EXPECT_EQ(respawner->SpawnCount, 1);
}

TEST_F(ChoiceOutcomesTest, ALateVideoReportPaysWithoutClosingTheListThatWaitsThen) {
    auto* ads = engine_.CreateGameObject("AdManager")->AddComponent<game::AdManager>();
    playerStatus->Money = 0;
    Answer(Sentaku::CarPartTimeJob, {"OK", "Cancel"}, 1);
    EXPECT_EQ(playerStatus->Money, 0) << "nothing before the report";
    EXPECT_EQ(handler->sentaku, Sentaku::None);

    // This list has no context and no character. The report must pay for the earlier job without
    // answering or closing this one.
    sm->ShowSentakusi("", {"A", "B"}, nullptr, nullptr, Sentaku::None);  // another list opens meanwhile
    ads->OnRewardVideoPlayed();
    EXPECT_EQ(playerStatus->Money, 1500);
    EXPECT_TRUE(command->activeSelf()) << "the waiting list stays open";
    EXPECT_TRUE(sm->isWaitingSentaku);
    bool clerkSpoke = false;
    // The pool is searched as a whole, since the check is who speaks and not which bubble the line
    // takes.
    for (size_t i = 0; i < kBubbles; ++i) clerkSpoke = clerkSpoke || Bubble(i)->m_Character.get() == partner;
    EXPECT_TRUE(clerkSpoke) << "the clerk kept from the pick says its line";
}

}  // namespace
