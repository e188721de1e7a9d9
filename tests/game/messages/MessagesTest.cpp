// The world manager's messages: the message box and the line held behind the settings panels, the
// event-notice queue and its setting, the processing sign, and the one money operation.
#include <climits>

#include "MessagesFixture.h"

namespace messages_test {}  // namespace messages_test

namespace {

using messages_test::MessagesFixture;

// Drives the world manager through its calls and reads back its fields, the text objects and the
// sound queue. Each case starts from the fixture's world, where one frame has already hidden both
// settings panels and linked the player's record. MessageAdd, ShowEventNotice and MoneyAddPay act
// at once, so their results are read without a frame; Frames is used where a timer has to run
// down. MoneyAddPay also ends in the message lines, which is why the money cases look at messtr.
class MessagesTest : public MessagesFixture {};

// ---- The message box ----

TEST_F(MessagesTest, FiveLinesKeepTheFourNewestAndABurstHoldsTheBoxAtMostThirteenSeconds) {
    // The time grows 3, 6, 9, 12 and the fifth line adds nothing, since 12 is no longer under 10;
    // the most a burst could reach is just under 13.
    for (const char* line : {"one", "two", "three", "four", "five"}) sm->MessageAdd(line);
    EXPECT_EQ(sm->messtr, (std::vector<std::string>{"two", "three", "four", "five"}));
    EXPECT_EQ(boxText->text, "two\nthree\nfour\nfive") << "oldest first, the newest last";
    EXPECT_FLOAT_EQ(sm->mesTime, 12) << "3 s per line while under 10 s";

    // 47 frames of 0.25 s are 11.75 s and the next makes 12. A quarter is exact in binary, so the
    // limit falls on that frame without rounding.
    Frames(47, 0.25f);
    EXPECT_TRUE(box->activeSelf()) << "up for the 12 s";
    Frames(1, 0.25f);
    EXPECT_FALSE(box->activeSelf()) << "hidden once the time has run out";
}

TEST_F(MessagesTest, ALineWhileASettingsPanelIsShownIsHeldAndALaterOneReplacesIt) {
    // Either panel alone has to hold the line back, so they are shown in turn.
    for (engine::GameObject* panel : {gameSetting, systemSetting}) {
        panel->SetActive(true);
        sm->MessageAdd("first");
        sm->MessageAdd("second");
        EXPECT_TRUE(sm->messtr.empty()) << panel->name();
        EXPECT_EQ(sm->messtrAfter, "second") << panel->name();
        EXPECT_TRUE(sm->isSetMessageAfter());
        EXPECT_FLOAT_EQ(sm->mesTime, 0) << "the box does not come up behind the panel";
        panel->SetActive(false);
        // Emptied by hand so the second panel does not start with the first one's line.
        sm->messtrAfter.clear();
    }
    sm->MessageAdd("now");
    EXPECT_EQ(boxText->text, "now");
}

TEST_F(MessagesTest, TheProcessingSignGoesAfterThreeSecondsAndItsTimerThenRests) {
    game::CanvasInfoManager* info = MakeInfoPanel();
    info->MessageProcessingShow(true);
    EXPECT_TRUE(info->MessageProcessing->activeSelf());
    EXPECT_FLOAT_EQ(sm->mesProcessTime, 3);
    // One frame more than 3 s needs, because 0.1 is not exact in binary and the thirtieth frame
    // may stop just short.
    Frames(31, 0.1f);
    EXPECT_FALSE(info->MessageProcessing->activeSelf());
    EXPECT_LE(sm->mesProcessTime, 0) << "hiding the sign does not start its time again";
}

TEST_F(MessagesTest, TheInfoPanelStartsWithNoKillCountAndItsImageHidden) {
    game::CanvasInfoManager* info = MakeInfoPanel();
    // No frame is stepped after the panel is made: switching its object on already runs the step
    // that sets Instance().
    EXPECT_EQ(game::CanvasInfoManager::Instance(), info);
    EXPECT_EQ(info->Text_Dead->text, "");
    EXPECT_FALSE(info->ImageDead->activeSelf());
}

// ---- Event notices ----

TEST_F(MessagesTest, NoticesPostedWhileTheSettingIsOffAreDroppedForGood) {
    save->EventNotice = false;
    sm->ShowEventNotice("Lesson");
    EXPECT_TRUE(sm->EventNoticeTxt.empty());
    EXPECT_FALSE(banner->activeSelf());

    save->EventNotice = true;
    sm->ShowEventNotice("Next");
    EXPECT_EQ(bannerText->text, "Next") << "the dropped notice never comes back";
    // The shown notice has been taken off the queue, so empty here means that nothing waits behind
    // it.
    EXPECT_TRUE(sm->EventNoticeTxt.empty());
}

TEST_F(MessagesTest, NoticesOfOneFrameShowOneAfterTheOtherOldestFirstEachForItsOwnTime) {
    // Length in characters / 5 + 2 seconds: 4 -> 2 s, 10 -> 4 s, 6 Japanese characters (18 bytes) -> 3 s.
    sm->ShowEventNotice("abcd");
    sm->ShowEventNotice("0123456789");
    sm->ShowEventNotice("寿司屋開店！");
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(bannerText->text, "abcd");
    EXPECT_EQ(sm->EventNoticeTxt.size(), 2u) << "the others wait while one shows";

    struct Step {
        float seconds;
        const char* shown;
        bool up;
    };
    // The notices change at 2 s and 6 s and the banner goes down at 9 s, so the checks fall 0.1 s
    // on both sides of each: 1.9, 2.1, 5.9, 6.1, 8.9 and 9.1 s. The division drops the remainder,
    // 4 / 5 giving 0 and 6 / 5 giving 1.
    const Step steps[] = {{1.9f, "abcd", true},         {0.2f, "0123456789", true},   {3.8f, "0123456789", true},
                          {0.2f, "寿司屋開店！", true}, {2.8f, "寿司屋開店！", true}, {0.2f, "寿司屋開店！", false}};
    float elapsed = 0;
    for (const Step& s : steps) {
        // Adding a half before the cut rounds to the nearest frame, so 1.9 s becomes 19 frames
        // even if the product comes out slightly under 19.
        Frames(static_cast<int>(s.seconds * 10 + 0.5f), 0.1f);
        elapsed += s.seconds;
        EXPECT_EQ(bannerText->text, s.shown) << "at " << elapsed << " s";
        EXPECT_EQ(banner->activeSelf(), s.up) << "at " << elapsed << " s";
    }
}

TEST_F(MessagesTest, ANoticeOfAStoppedGameWaitsUntilTheNextNoticeStartsTheBanner) {
    engine::Time::setTimeScale(0);
    sm->ShowEventNotice("paused");
    EXPECT_FALSE(banner->activeSelf());
    engine::Time::setTimeScale(1);
    Frames(10, 0.1f);
    EXPECT_FALSE(banner->activeSelf()) << "nothing starts a waiting banner but a notice or a banner's end";

    // This starts the banner with the oldest waiting line, so the new one has to wait its turn.
    sm->ShowEventNotice("later");
    EXPECT_EQ(bannerText->text, "paused");
    Frames(33, 0.1f);  // "paused": 6 / 5 + 2 = 3 s
    EXPECT_EQ(bannerText->text, "later");
}

TEST_F(MessagesTest, TheBannerStandsStillWithTheGameAndItsHideAfterTheWorldHasGoneDoesNothing) {
    sm->ShowEventNotice("abcd");
    engine::Time::setTimeScale(0);
    // 5 s of frames, well past the 2 s of a four-letter notice, but none of it is game time.
    Frames(50, 0.1f);
    EXPECT_TRUE(banner->activeSelf()) << "the hide call counts game time";
    engine::Time::setTimeScale(1);
    // The hide call is still pending with 2 s to go; the 3 s stepped next let it come due with its
    // banner gone.
    engine::Destroy(banner);
    Frames(30, 0.1f);
    EXPECT_EQ(engine::Log::CountAtLeast(engine::LogLevel::Error), 0u);
}

// ---- Money ----

TEST_F(MessagesTest, MoneyPostsTheLineOnlyForThePlayersBodyAndPlaysTheTillOnlyWithTheSoundFlag) {
    engine::GameObject* npc = MakeCharacter("Student", 20);
    struct Case {
        int amount;
        bool sound;
        engine::GameObject* chara;
        const char* language;
        int playerMoney;
        int npcMoney;
        const char* line;  // null: no line
    };
    // Both purses start at 500. Zero counts as a payment, and the last row shows that a cleared
    // flag drops the line as well as the sound, even for the player.
    const Case cases[] = {
        {-100, true, nullptr, "English", 400, 500, nullptr},  // no character: the player's purse, no line
        {-100, true, player, "English", 400, 500, " - ￥100"},
        {0, true, player, "English", 500, 500, " - ￥0"},
        {250, true, player, "English", 750, 500, "Got 250 yen"},
        {250, true, player, "Japanese", 750, 500, "￥250を手に入れた"},
        {50, true, npc, "English", 500, 550, nullptr},
        {50, false, player, "English", 550, 500, nullptr},
    };
    for (const Case& c : cases) {
        status->Money = 500;
        npc->GetComponent<game::CharacterStatus>()->Money = 500;
        sm->messtr.clear();
        // No frame runs between cases, so the queue would otherwise still hold the requests of
        // earlier rows.
        sound->seRequestQueue.clear();
        texts->CurrentLanguage = c.language;
        // A value other than 0, so that the check below shows the operation itself setting the
        // counter back.
        game::SystemManager::FrameCnt = 17;

        sm->MoneyAddPay(c.amount, c.sound, c.chara);

        const std::string name = std::to_string(c.amount) + (c.chara ? " to " + c.chara->name() : " to none");
        EXPECT_EQ(game::SystemManager::FrameCnt, 0) << name << ": the clock line is rebuilt next frame";
        EXPECT_EQ(status->Money, c.playerMoney) << name;
        EXPECT_EQ(npc->GetComponent<game::CharacterStatus>()->Money, c.npcMoney) << name;
        EXPECT_EQ(QueuedSe("rejiopnm"), c.sound ? 1 : 0) << name;
        if (c.line) {
            ASSERT_EQ(sm->messtr.size(), 1u) << name;
            EXPECT_EQ(sm->messtr.back(), c.line) << name;
        } else {
            EXPECT_TRUE(sm->messtr.empty()) << name;
        }
    }
}

TEST_F(MessagesTest, MoneyStopsAtTheCapAndHasNoLowerBound) {
    struct Case {
        int before;
        int amount;
        int after;
    };
    // 999999000 + 999 reaches the cap exactly and one more is cut to it. 500 + INT_MAX does not
    // fit an int, so the sum has to be limited without overflowing first. The last row lands on
    // INT_MIN itself.
    const Case cases[] = {
        {999999000, 999, 999999999},  {999999000, 1000, 999999999}, {999999999, 1, 999999999},
        {500, INT_MAX, 999999999},    {999999999, -5, 999999994},   {10, -100, -90},
        {INT_MIN + 10, -10, INT_MIN},
    };
    for (const Case& c : cases) {
        status->Money = c.before;
        sm->MoneyAddPay(c.amount, false);
        EXPECT_EQ(status->Money, c.after) << c.before << " + " << c.amount;
    }
}

TEST_F(MessagesTest, ThePaymentLineOfTheLargestDebtIsWrittenWithoutOverflow) {
    // From 0 the purse can hold the result, INT_MIN. The line is the harder part: the amount
    // without its sign, 2147483648, is one above INT_MAX.
    status->Money = 0;
    sm->MoneyAddPay(INT_MIN, true, player);
    ASSERT_FALSE(sm->messtr.empty());
    EXPECT_EQ(sm->messtr.back(), " - ￥2147483648");
}

TEST_F(MessagesTest, MoneyForABodyWithoutARecordChangesNothingAndSaysWhy) {
    engine::GameObject* prop = engine_.CreateGameObject("Bench");
    sm->MoneyAddPay(100, true, prop);
    // 500 is what the record starts with. Unlike a null body, a body without a record does not
    // fall back to the player's purse.
    EXPECT_EQ(status->Money, 500);
    EXPECT_EQ(QueuedSe("rejiopnm"), 0);
    EXPECT_EQ(engine::Log::CountAtLeast(engine::LogLevel::Error), 1u);
}

}  // namespace
