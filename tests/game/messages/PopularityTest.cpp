// The played body's counters: the popularity count over the roster (five positions a frame), its
// friends and lovers and the missions of its figure; the battle list with the battle music.
#include <algorithm>

#include "MessagesFixture.h"
#include "game/character/DanceTrigger.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/StudentManager.h"
#include "game/world/TrophyManager.h"

namespace {

using game::SystemManager;
using BGM = SystemManager::BGM_MainID;
using TID = game::Trophy::ID;
// Checks the counters of the played body against a roster built by hand: how liking values become
// a figure, friends, lovers and cleared missions, and how the enemy list steers battle mode and
// music. PopCalcBegin starts a count and PopCalc adds to it step by step until PopularityCalcFlag
// drops. BattleCntAdd adds, removes or, with a null enemy, only prunes, and the list that remains
// decides the music. Lists are kept per body and picked by m_CharaNum, with body 1 played unless a
// case changes it. The constant is the player's ID and so the index into Likability.
constexpr int kPlayerId = 8;

// Adds the info panel, missions, roster and playable bodies to the base world. The IDs keep the
// groups apart: students 1 to 96, teachers from 100, mobs from 120, clerks from 130 and the other
// bodies from 200, with the player as 8.
class PopularityTest : public messages_test::MessagesFixture {
protected:
    PopularityTest() {
        info = MakeInfoPanel();
        missions = engine_.CreateGameObject("TrophyManager")->AddComponent<game::TrophyManager>();
        for (TID id : kLikeMissions) missions->trophys.push_back(game::Trophy{id});
        roster = engine_.CreateGameObject("StudentManager")->AddComponent<game::StudentManager>();
        // The start steps run now, before the lists are filled, so they cannot act on the
        // hand-made roster.
        Frames(1);
        // Six classes of 16 (IDs 1 to 96); the two avatars' seats (1-1 seat 7, 2-1 seat 15) are empty.
        int id = 1;
        // The id runs on across the classes, so a student's position is id - 1: the empty ids 8
        // and 48 are positions 7 and 47.
        for (auto list : {&game::StudentManager::Students1_1, &game::StudentManager::Students1_2,
                          &game::StudentManager::Students2_1, &game::StudentManager::Students2_2,
                          &game::StudentManager::Students3_1, &game::StudentManager::Students3_2}) {
            auto& students = roster->*list;
            students.clear();
            for (int seat = 0; seat < 16; ++seat, ++id)
                students.emplace_back(id == 8 || id == 48 ? nullptr
                                                          : MakeCharacter("Student" + std::to_string(id), id));
        }
        roster->Teachers.clear();
        // Nine teachers, though the count takes eight, so the last one can show that it is left
        // out.
        for (int i = 0; i < 9; ++i)
            roster->Teachers.emplace_back(MakeCharacter("Teacher" + std::to_string(i), 100 + i));
        for (int i = 0; i < 7; ++i) roster->MobOthers.emplace_back(MakeCharacter("Mob" + std::to_string(i), 120 + i));
        for (int i = 0; i < 13; ++i) roster->Clerks.emplace_back(MakeCharacter("Clerk" + std::to_string(i), 130 + i));
        // Playable bodies 0 to 4; the player's is body 1.
        status->ID = kPlayerId;
        sm->ChangeCharacter.clear();
        // Slot 1 reuses the fixture's player instead of a new body, so m_CharaNum = 1 and
        // m_Character mean the same object.
        for (int b = 0; b < 5; ++b)
            sm->ChangeCharacter.emplace_back(b == 1 ? player : MakeCharacter("Body" + std::to_string(b), 200 + b));
        sm->m_CharaNum = 1;
        // Stops a count that the frames so far may have begun; the main loop would otherwise go on
        // stepping it whenever a case runs frames.
        sm->PopularityCalcFlag = false;
        engine::Log::ClearRecent();
    }

    // Cleared returns missions in this order, so the expected lists in the cases must follow it.
    static constexpr TID kLikeMissions[] = {TID::LikeMinus100, TID::LikeMinus500, TID::LikeMinus1000, TID::LikePlus100,
                                            TID::LikePlus200,  TID::LikePlus300,  TID::LikePlus400,   TID::LikePlus500};

    // The value sits on the character who likes, under the ID of the one who is liked.
    static void Like(engine::GameObject* chara, int value) {
        chara->GetComponent<game::CharacterStatus>()->Likability[kPlayerId] = static_cast<int16_t>(value);
    }
    // Covers indexes 0 to 31 over the first two classes: 17 gives seat 1 of the second. Index 7 is
    // the empty seat and returns null, so callers that walk the range check for it.
    engine::GameObject* Student(size_t index) const {
        return (index < 16 ? roster->Students1_1 : roster->Students1_2)[index % 16].get();
    }

    // Runs a whole count by hand; returns the steps it took.
    int Count() {
        sm->PopCalcBegin();
        int steps = 0;
        // The limit of 100 ends the loop if the flag does not drop, so a stuck count fails a check
        // instead of hanging.
        while (sm->PopularityCalcFlag && steps < 100) {
            sm->PopCalc();
            ++steps;
        }
        return steps;
    }

    std::vector<TID> Cleared() const {
        std::vector<TID> out;
        for (const game::Trophy& t : missions->trophys)
            if (t.Clear) out.push_back(t.tID);
        return out;
    }

    // The ID -1 belongs to nobody in the roster, and health above 0 makes the enemy count as
    // living unless a case passes less.
    engine::GameObject* Enemy(const std::string& name, float health = 100) {
        engine::GameObject* go = MakeCharacter(name, -1);
        go->GetComponent<game::PlayerRig::Health>()->m_CurrentHealth = health;
        return go;
    }
    const std::vector<engine::Ref<engine::GameObject>>& Battle(int body = 1) const {
        return sm->BattleObj[static_cast<size_t>(body)].List;
    }

    game::CanvasInfoManager* info = nullptr;
    game::TrophyManager* missions = nullptr;
    game::StudentManager* roster = nullptr;
};

// ---- Popularity ----

TEST_F(PopularityTest, ACountTakesThirtyOneStepsAndSumsEveryCountedCharacterButThePlayedBody) {
    // The counted values give 70 + 30 + 69 + 29 + 100 + 10 - 5 + 5 + 80 + 1 = 389. The 500 and the
    // 999 are large, so counting either of them would plainly shift the figure.
    Like(roster->Students1_1[0].get(), 70);  // lover: exactly 70
    Like(roster->Students1_2[0].get(), 30);  // friend: exactly 30
    Like(roster->Students2_2[3].get(), 69);  // friend
    Like(roster->Students3_1[0].get(), 29);  // neither
    Like(roster->Teachers[0].get(), 100);    // lover
    Like(roster->Teachers[8].get(), 500);    // the last teacher is not counted
    Like(roster->MobOthers[6].get(), 10);    // position 127
    Like(roster->Clerks[12].get(), -5);      // position 128
    Like(roster->Clerks[8].get(), 5);        // position 149
    Like(sm->ChangeCharacter[0].get(), 80);  // body 0 at its empty seat, position 47: lover
    Like(sm->ChangeCharacter[4].get(), 1);   // body 4 at position 144
    Like(player, 999);                       // the played body never counts itself

    // 150 positions at five a step fill 30 steps; the 31st ends the count.
    EXPECT_EQ(Count(), 31);
    EXPECT_FLOAT_EQ(sm->PopLike, 38.9f);  // floor(389) / 10
    EXPECT_EQ(sm->FriendsCnt, 2);
    EXPECT_EQ(sm->LoversCnt, 3);
    EXPECT_EQ(info->Text_Pop->text, "38.9");
    EXPECT_EQ(info->Text_Friend->text, "2");
    EXPECT_EQ(info->Text_Lover->text, "3");
    EXPECT_EQ(sm->LoverObj[1].List.size(), 3u);

    Count();
    EXPECT_EQ(sm->LoverObj[1].List.size(), 3u) << "a lover already listed is not listed again";
    EXPECT_EQ(sm->LoversCnt, 3);
}

TEST_F(PopularityTest, TheCharacterOfEachPositionFollowsTheRosterAndTheFixedRows) {
    struct Case {
        int position;
        int played;
        engine::GameObject* expected;
    };
    engine::GameObject* body0 = sm->ChangeCharacter[0].get();
    // Positions 7 and 47 stand for bodies 1 and 0, and give null while that very body is played.
    // Past the students the order is not that of the lists: 128 is clerk 12, but 146 is clerk 0.
    // Positions outside 0 to 149 give null rather than reading past a list.
    const Case cases[] = {
        {0, 1, roster->Students1_1[0].get()},
        {7, 0, player},  // body 1's seat while body 0 is played
        {7, 1, nullptr},
        {47, 1, body0},
        {47, 0, nullptr},
        {16, 1, roster->Students1_2[0].get()},
        {95, 1, roster->Students3_2[15].get()},
        {96, 1, roster->Teachers[0].get()},
        {103, 1, roster->Teachers[7].get()},
        {104, 1, nullptr},  // the last teacher
        {127, 1, roster->MobOthers[6].get()},
        {128, 1, roster->Clerks[12].get()},
        {129, 1, nullptr},
        {144, 1, sm->ChangeCharacter[4].get()},
        {146, 1, roster->Clerks[0].get()},
        {149, 1, roster->Clerks[8].get()},
        {150, 1, nullptr},
        {-1, 1, nullptr},
    };
    for (const Case& c : cases) {
        sm->m_CharaNum = c.played;
        EXPECT_EQ(sm->PopCalcCharacter(c.position), c.expected) << "position " << c.position;
    }
}

TEST_F(PopularityTest, TheFigureClearsEveryLikabilityMissionItReaches) {
    struct Case {
        int sum;
        float figure;
        std::vector<TID> cleared;
    };
    // The figure is the sum / 10, and a limit met exactly counts as reached: -1000 gives -100 and
    // clears the mission, -999 gives -99.9 and does not.
    const Case cases[] = {
        {-1000, -100, {TID::LikeMinus100}},
        {-999, -99.9f, {}},
        {1005, 100.5f, {TID::LikePlus100}},
        {-1005, -100.5f, {TID::LikeMinus100}},
        {-6000, -600, {TID::LikeMinus100, TID::LikeMinus500}},
        {-10000, -1000, {TID::LikeMinus100, TID::LikeMinus500, TID::LikeMinus1000}},
        {5000, 500, {TID::LikePlus100, TID::LikePlus200, TID::LikePlus300, TID::LikePlus400, TID::LikePlus500}},
    };
    for (const Case& c : cases) {
        // A flag left from the case before would make its mission look reached in this one.
        for (game::Trophy& t : missions->trophys) t.Clear = false;
        int left = c.sum;
        for (size_t i = 0; i < 32; ++i) {
            engine::GameObject* s = Student(i);
            if (!s) continue;
            // Spreads the sum in pieces of at most 999: -10000 becomes ten of -999 and one of -10.
            // Once left is 0 the remaining students get 0, which also wipes the values of the case
            // before.
            const int v = std::clamp(left, -999, 999);
            Like(s, v);
            left -= v;
        }
        ASSERT_EQ(left, 0);
        Count();
        EXPECT_FLOAT_EQ(sm->PopLike, c.figure) << c.sum;
        EXPECT_EQ(Cleared(), c.cleared) << c.sum;
    }
}

TEST_F(PopularityTest, ACountStartedAgainHalfWayCountsOnlyTheNewValues) {
    for (size_t i = 0; i < 32; ++i)
        if (engine::GameObject* s = Student(i)) Like(s, 50);
    sm->PopCalcBegin();
    // These 20 positions hold 19 students, seat 7 being empty, so 950 is summed by now. Carried
    // into the new count with its 40, it would turn the figure 4 into 99.
    for (int i = 0; i < 4; ++i) sm->PopCalc();  // positions 0 to 19 summed
    ASSERT_GT(sm->PopLike, 0);
    for (size_t i = 0; i < 32; ++i)
        if (engine::GameObject* s = Student(i)) Like(s, 0);
    Like(roster->Students1_1[0].get(), 40);
    Count();
    EXPECT_FLOAT_EQ(sm->PopLike, 4);
    EXPECT_EQ(sm->FriendsCnt, 1);
}

TEST_F(PopularityTest, TheCountRunsFromTheMainLoopOnlyWhileTimeRuns) {
    sm->PopCalcBegin();
    engine::Time::setTimeScale(0);
    // Frames still pass with the time scale at 0, but the count stays put. Afterwards three frames
    // give 3 x 5 = 15 positions, one step a frame.
    Frames(3);
    EXPECT_EQ(sm->PopCalcCnt, 0);
    engine::Time::setTimeScale(1);
    Frames(3);
    EXPECT_EQ(sm->PopCalcCnt, 15);
}

TEST_F(PopularityTest, LoversWhoseLikingFellOrWhoAreGoneLeaveTheLoverList) {
    engine::GameObject* kept = roster->Students1_1[0].get();
    engine::GameObject* cooled = roster->Students1_1[1].get();
    engine::GameObject* gone = roster->Students1_1[2].get();
    for (engine::GameObject* s : {kept, cooled, gone}) Like(s, 90);
    Count();
    ASSERT_EQ(sm->LoverObj[1].List.size(), 3u);
    // One below the lover limit of 70, the smallest fall that must take a character off the list.
    Like(cooled, 69);
    engine::Destroy(gone);
    // The destruction has to take effect before the prune, which is then tested on an entry whose
    // object has gone.
    Frames(1);
    sm->PopCalcDelete();
    ASSERT_EQ(sm->LoverObj[1].List.size(), 1u);
    EXPECT_EQ(sm->LoverObj[1].List[0].get(), kept);
    Count();  // a destroyed character in a list is never read
    EXPECT_EQ(sm->LoversCnt, 1);
}

TEST_F(PopularityTest, LoversAskedWithRefreshAnswerAfterOneStep) {
    Like(roster->Students1_1[0].get(), 75);
    Like(roster->Students1_1[5].get(), 75);  // position 5: past the first step
    // Refresh starts the count again and runs a single step, positions 0 to 4, so the lover at 5
    // is not in yet. The flag stays up for the remaining steps, and the call without refresh
    // returns the present number.
    EXPECT_EQ(sm->GetLoversCnt(true), 1);
    EXPECT_TRUE(sm->PopularityCalcFlag);
    EXPECT_EQ(sm->GetLoversCnt(false), 1);
}

// ---- Battle ----

TEST_F(PopularityTest, AnEnemyAddedTwiceIsListedOnceAndStartsTheBattleMusic) {
    engine::GameObject* enemy = Enemy("Thug");
    sm->BattleCntAdd(enemy, true);
    sm->BattleCntAdd(enemy, true);
    EXPECT_EQ(Battle().size(), 1u);
    EXPECT_EQ(sm->BattleCnt[1], 1);
    EXPECT_EQ(info->Text_Enemy->text, "1");
    EXPECT_TRUE(sm->BattleMode);
    EXPECT_EQ(sm->Sound_BGM_MainID, BGM::Battle1);

    // Taking out the last enemy leaves battle mode at once and hands the music back, with no frame
    // in between.
    sm->BattleCntAdd(enemy, false);
    EXPECT_TRUE(Battle().empty());
    EXPECT_EQ(info->Text_Enemy->text, "0");
    EXPECT_FALSE(sm->BattleMode);
    EXPECT_EQ(sm->Sound_BGM_MainID, BGM::main_Morning) << "the main music of 07:21";
}

TEST_F(PopularityTest, AnEnemyTaggedPlayerIsNeverListed) {
    engine::GameObject* other = Enemy("OtherBody");
    other->setTag("Player");
    // A marker text: writing the panel, even with a 0, would replace it, so the check below shows
    // that the refused enemy leaves the display alone.
    info->Text_Enemy->text = "untouched";
    sm->BattleCntAdd(other, true);
    EXPECT_TRUE(Battle().empty());
    EXPECT_EQ(info->Text_Enemy->text, "untouched");
    EXPECT_FALSE(sm->BattleMode);
}

TEST_F(PopularityTest, RemovingAnEnemyNotListedStillDropsTheDeadAndTheGoneMetOnTheWay) {
    engine::GameObject* dead = Enemy("Dead");
    engine::GameObject* gone = Enemy("Gone");
    engine::GameObject* alive = Enemy("Alive");
    for (engine::GameObject* e : {dead, gone, alive}) sm->BattleCntAdd(e, true);
    dead->GetComponent<game::PlayerRig::Health>()->m_CurrentHealth = 0;
    engine::Destroy(gone);
    Frames(1);

    // The stranger matches no entry, so the search runs through the whole list and removes the
    // dead and the destroyed one as it passes them.
    sm->BattleCntAdd(Enemy("Stranger"), false);
    ASSERT_EQ(Battle().size(), 1u);
    EXPECT_EQ(Battle()[0].get(), alive);
    EXPECT_EQ(sm->BattleCnt[1], 1);
    EXPECT_EQ(info->Text_Enemy->text, "1");
    EXPECT_TRUE(sm->BattleMode);
}

TEST_F(PopularityTest, APruneDropsTheGoneTheDeadTheFallenAndThoseNoLongerFighting) {
    auto fighter = [this](const std::string& name, game::CharacterAI::MoveMode mode) {
        engine::GameObject* go = Enemy(name);
        // Switched off before the behaviour is added, so its own steps do not run and change the
        // mode set here.
        go->SetActive(false);  // only its state is read
        go->AddComponent<game::CharacterAI>()->isMoveMode = mode;
        return go;
    };
    engine::GameObject* chasing = fighter("Chasing", game::CharacterAI::MoveMode::Chase);
    engine::GameObject* attacking = fighter("Attacking", game::CharacterAI::MoveMode::Attack);
    engine::GameObject* calmed = fighter("Calmed", game::CharacterAI::MoveMode::Idle);
    engine::GameObject* plain = Enemy("NoBehaviour");
    // Like the plain enemy it has no behaviour component, so its height is what sets it apart and
    // gets it removed.
    engine::GameObject* fallen = Enemy("Fallen");
    fallen->transform().setPosition({0, -201, 0});
    engine::GameObject* dead = Enemy("Dead", 0);
    engine::GameObject* gone = Enemy("Gone");
    for (engine::GameObject* e : {chasing, attacking, calmed, plain, fallen, dead, gone}) sm->BattleCntAdd(e, true);
    engine::Destroy(gone);
    Frames(1);

    // The null enemy adds nothing; the call is used here purely to prune the played body's list.
    sm->BattleCntAdd(nullptr, true);
    std::vector<engine::GameObject*> left;
    for (const auto& ref : Battle()) left.push_back(ref.get());
    // Without a behaviour there is no mode to judge by, so the plain enemy stays. The survivors
    // keep the order in which they were added.
    EXPECT_EQ(left, (std::vector<engine::GameObject*>{chasing, attacking, plain}));
    EXPECT_EQ(info->Text_Enemy->text, "3");
}

TEST_F(PopularityTest, AnEmptyListPlaysTheMainMusicOnEveryCallUnlessADanceRuns) {
    // Sets a different tune first, so that the return to the main music on an empty list can be
    // seen.
    sm->Play_BGM_Yuenchi();
    sm->BattleCntAdd(nullptr, true);
    EXPECT_EQ(sm->Sound_BGM_MainID, BGM::main_Morning);

    engine::GameObject* dance = engine_.CreateGameObject("DanceTrigger");
    // With a dance trigger in the world neither the empty list nor a new enemy changes the tune,
    // yet battle mode is still switched on.
    dance->AddComponent<game::DanceTrigger>();
    sm->Play_BGM_Yuenchi();
    sm->BattleCntAdd(nullptr, true);
    EXPECT_EQ(sm->Sound_BGM_MainID, BGM::Yuenchi) << "the dance keeps its own music";
    sm->BattleCntAdd(Enemy("Thug"), true);
    EXPECT_TRUE(sm->BattleMode);
    EXPECT_EQ(sm->Sound_BGM_MainID, BGM::Yuenchi);
}

TEST_F(PopularityTest, EachBodyKeepsItsOwnEnemiesWhileAnotherIsPlayed) {
    sm->m_CharaNum = 0;
    engine::GameObject* enemy = Enemy("Thug");
    sm->BattleCntAdd(enemy, true);
    sm->m_CharaNum = 1;
    // Prunes the list of body 1, now the played one; the enemy of body 0 must stay listed and
    // counted.
    sm->BattleCntAdd(nullptr, true);
    EXPECT_EQ(sm->BattleCnt[1], 0);
    EXPECT_EQ(sm->BattleCnt[0], 1);
    EXPECT_EQ(Battle(0).size(), 1u);

    // No list exists for body 7, so the index has to be checked before use and the call ends in
    // one logged error.
    sm->m_CharaNum = 7;
    sm->BattleCntAdd(enemy, true);
    EXPECT_EQ(engine::Log::CountAtLeast(engine::LogLevel::Error), 1u) << "a body without a list is reported";
}

TEST_F(PopularityTest, TheTunnelEnemiesAreSwitchedOff) {
    engine::GameObject* a = engine_.CreateGameObject("TunnelEnemyA");
    engine::GameObject* b = engine_.CreateGameObject("TunnelEnemyB");
    b->SetActive(false);
    // The null entry must be passed over, and b, already off, must stay off: the call switches
    // off, it does not toggle.
    roster->EnemysTunnel = {a, nullptr, b};
    sm->EnemysTunnelOFF();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

}  // namespace
