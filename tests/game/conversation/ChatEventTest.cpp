// A character's speech: shouts when hurt or killed, greetings and their cool-down, the greeting
// overrides, and the shared small-talk and monologue tables.
#include <gtest/gtest.h>

#include <set>

#include "TalkFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/conversation/ChatChange.h"
#include "game/conversation/ChatManager.h"

namespace {

using DamageType = game::ChatEvent::DamageType;

// Calls the partner's chat component directly for damage, death, reset and trigger events, then
// reads the results from bubble 2, the liking and mood values and the greeting string. Shouts and
// greetings share state: a shout overwrites str_Aisatu, so a test that wants a greeting afterwards
// sets the string again. Whether an approach is greeted depends on having left since the last one
// and on the cool-down, which makes the order of Approach, Leave and Seconds matter. The last two
// tests use no bubble and read the cat greetings and the line tables straight from their getters.
class ChatEventTest : public TalkFixture {
protected:
    ChatEventTest() { playerBox = player->AddComponent<engine::BoxCollider>(); }

    // The player comes near (the partner's volume notices the body).
    void Approach() { partnerChat->Aisatu(*playerBox); }
    void Leave() { partnerChat->OnTriggerExit(*playerBox); }
    // Game time passes with the frames.
    void Seconds(float s) { Frame(static_cast<int>(s * 60)); }

    engine::BoxCollider* playerBox = nullptr;
};

TEST_F(ChatEventTest, EveryDamageLineComesUpAndTheShoutBecomesTheGreetingUntilReset) {
    // The fixed seed makes the 200 draws the same on each run, so the count of distinct lines
    // below cannot vary by chance.
    engine::Random::Seed(7);
    // Both strings are set because the shouts overwrite str_Aisatu, and the Reset at the end must
    // still have the greeting to bring back.
    partnerChat->str_Aisatu = partnerChat->str_AisatuBU = "おはよう。";
    std::set<std::string> heard;
    for (int i = 0; i < 200; ++i) {
        partnerChat->OnDamage(nullptr, 1, DamageType::Front);
        heard.insert(BubbleLine(2));
    }
    // The set drops repeats, so 5 means five different lines were heard, however often each came
    // up.
    EXPECT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard.count("What the hell!?"), 1u);
    EXPECT_EQ(partnerChat->str_Aisatu, BubbleLine(2));
    partnerChat->Reset();
    EXPECT_EQ(partnerChat->str_Aisatu, "おはよう。");
}

TEST_F(ChatEventTest, APlayersHitCostsLikingAndMoodAndAFireHitWithoutFireLinesSaysNothing) {
    partnerChat->str_DamageHot.clear();
    partnerChat->str_Aisatu = "おはよう。";
    // With no fire lines the hit still costs liking: 12.7 takes 12, where rounding would take 13.
    // The greeting stays too, since there was no shout to replace it.
    partnerChat->OnDamage(player, 12.7f, DamageType::Fire);
    EXPECT_EQ(PartnerLike(), -12) << "the amount truncated toward 0";
    EXPECT_EQ(partnerStatus->isMood, -10);
    EXPECT_TRUE(Bubble(2)->IsFree());
    EXPECT_EQ(partnerChat->str_Aisatu, "おはよう。");

    // Two lines tell the last from the first: "a" in the bubble would mean that index 0 was used.
    partnerChat->str_DamageHot = {"a", "hot!"};
    partnerChat->OnDamage(nullptr, 5, DamageType::Fire);
    EXPECT_EQ(BubbleLine(2), "hot!") << "fire takes the last fire line";
    EXPECT_EQ(PartnerLike(), -12) << "no attacker, no liking change";
}

TEST_F(ChatEventTest, DeathSaysItsOneLineAndStopsTheGreetings) {
    partnerChat->str_Die = {"Farewell"};
    partnerChat->OnDie(player);
    EXPECT_TRUE(partnerChat->isDied);
    EXPECT_EQ(BubbleLine(2), "Farewell");
    // Clearing the seen flag, letting the cool-down run out and restoring the greeting remove the
    // other reasons for silence, so only the death can keep the bubble free.
    partnerChat->isSaw = false;
    Frame(1200);  // past the bubble's time and the cool-down
    partnerChat->str_Aisatu = "おはよう。";
    Approach();
    EXPECT_TRUE(Bubble(2)->IsFree());
}

TEST_F(ChatEventTest, AGreetingOncePerApproachWithACoolDown) {
    // A liking below 0 would bring the line that sends the player away instead of the greeting.
    partnerStatus->Likability[kPlayerId] = 5;
    Approach();
    EXPECT_EQ(BubbleLine(2), "おはよう。") << "an empty greeting becomes the first one";
    // The five characters take 15 bytes in UTF-8, so counting bytes would give 15 seconds here.
    EXPECT_FLOAT_EQ(Bubble(2)->ChatVisibleTime, 5) << "one second per character";
    // Six seconds outlast the five-second bubble. Without this wait the old line would still fill
    // it and the IsFree check could not show that the second approach was silent.
    Seconds(6);
    Leave();
    Approach();  // within the cool-down: nothing
    EXPECT_TRUE(Bubble(2)->IsFree());
    // 6 + 10 = 16 seconds since the greeting, just over the limit of 15.
    Seconds(10);  // the counter passes 15 and returns to 0
    Approach();
    EXPECT_EQ(BubbleLine(2), "おはよう。");
    Seconds(6);
    // The cool-down is over again after 16 seconds, so the silence that follows comes from the
    // missing Leave alone.
    Seconds(10);
    Approach();  // never left: seen already
    EXPECT_TRUE(Bubble(2)->IsFree());
}

TEST_F(ChatEventTest, ADislikedPlayerIsSentAway) {
    partnerStatus->Likability[kPlayerId] = -1;
    Approach();
    EXPECT_EQ(BubbleLine(2), "Get away!");
}

// The last threshold already passed picks the line: 24000 is before 25000 and gives no value,
// 30000 has passed only the first and gives "morning", 40001 has passed both and gives "day".
TEST_F(ChatEventTest, ATimeOverrideGreetsByTheClock) {
    auto* change = partner->AddComponent<game::ChatChange>();
    change->ForTime = true;
    change->ChangeTime = {25000, 40000};
    change->strChangeTimeAisatu = {"morning", "day"};
    EXPECT_FALSE(change->CheckChange("PlayerBoy", 24000).has_value());
    EXPECT_EQ(change->CheckChange("PlayerBoy", 30000).value_or("-"), "morning");
    EXPECT_EQ(change->CheckChange("PlayerBoy", 40001).value_or("-"), "day");
    change->ForCat = true;
    change->strAisatuForCat = "";
    // The time rule is switched off so that the answer can come only from the cat rule. The "-"
    // fallback separates an override holding an empty string from no override at all.
    change->ForTime = false;
    EXPECT_EQ(change->CheckChange("nekoS_1", 30000).value_or("-"), "") << "an empty override counts";

    change->ForTime = true;
    partnerChat->m_ChatChange = change;
    sm->GameTime = 30000;
    Approach();
    EXPECT_EQ(BubbleLine(2), "morning");
    // An override is not timed by its length: "morning" has 7 characters but stays 15 seconds.
    EXPECT_FLOAT_EQ(Bubble(2)->ChatVisibleTime, 15);
}

TEST_F(ChatEventTest, AGirlGreetsTheSchoolCatByTheHour) {
    auto* stock = engine_.CreateGameObject("ChatManager")->AddComponent<game::ChatManager>();
    engine::Random::Seed(3);
    // Sets the clock, draws 300 greetings and counts those equal to the line for that hour. A draw
    // may also be the line common to both hours, but nothing else.
    auto count = [&](float clock, const std::string& line) {
        sm->GameTime = clock;
        int n = 0;
        for (int i = 0; i < 300; ++i) {
            const std::string key = stock->GetAisatuCat(1);
            EXPECT_TRUE(key == line || key == "何この猫？") << key;
            n += key == line;
        }
        return n;
    };
    // About 200 of 300 means the line for the hour comes up twice as often as the common one. The
    // margin of 30 leaves room for the random draws.
    EXPECT_NEAR(count(50000, "猫ちゃん、元気？"), 200, 30);
    EXPECT_NEAR(count(30000, "猫ちゃん、おはよう。"), 200, 30);
    for (int i = 0; i < 10; ++i) {
        const std::string key = stock->GetAisatuCat(7);
        EXPECT_TRUE(key.empty() || key == "何この猫？") << "no row for that sex: " << key;
    }
}

TEST_F(ChatEventTest, TheSmallTalkAndMonologueTables) {
    // The sizes are asserted first because the checks below depend on them, and Zatudan()[36][2]
    // indexes the table directly. Valid rows run from 0 to 46 for small talk and from 0 to 8 for
    // monologues.
    ASSERT_EQ(game::ChatEvent::GetChatZatudanMax(), 47);
    ASSERT_EQ(game::ChatEvent::GetChatHitorigotoMax(), 9);
    // Without a text service a line is its key.
    EXPECT_EQ(game::ChatEvent::GetChatZatudan(8, 0), "あのカフェ行った？");
    EXPECT_EQ(game::ChatEvent::GetChatZatudan(8, 1), "まだ。");
    EXPECT_EQ(game::ChatEvent::GetChatZatudan(9, 1), "行ったよ。マカロンがおすすめ。");
    EXPECT_EQ(game::ChatEvent::GetChatZatudan(46, 1), "えっ！？マジ？");
    EXPECT_EQ(game::ChatEvent::Zatudan()[36][2], "なにそれすごい。");
    // One past the last row, like the negative index below, gives an empty string rather than a
    // read outside the table.
    EXPECT_EQ(game::ChatEvent::GetChatZatudan(47, 0), "");
    EXPECT_EQ(game::ChatEvent::GetChatHitorigoto(8), "夕飯に何食べようかな。");
    EXPECT_EQ(game::ChatEvent::GetChatHitorigoto(-1), "");
}

}  // namespace
