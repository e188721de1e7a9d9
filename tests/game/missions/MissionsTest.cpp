// The mission table: clears with banner, reward and their save, the slot rule of a new game, a failed
// write, loading by position, and the seat check of rides, torture seats and lessons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Text.h"
#include "game/character/SitObject.h"
#include "game/npc/CharacterAI.h"
#include "game/save/SaveWorldFixture.h"
#include "game/ui/CanvasTrophyMessageManager.h"
#include "game/world/TrophyRecord.h"

namespace {

using game::Trophy;
using ID = game::Trophy::ID;

// Checks how missions are cleared, rewarded, saved and loaded, and which seats and places clear
// them. The tests change the table in missions->trophys, let MissionClear, SaveNow, Restart or
// Load act on it, and compare memory with what the store holds. Table and player's record belong
// together, as a reward changes the record while its clear changes the table. The second fixture
// swaps in a table of the whole ID range and sends positions and seats through SitAreaCheckAll.
class MissionsTest : public save_test::SaveWorldFixture {
protected:
    MissionsTest() { AddBanner(); }

    // The text line is put under the canvas before the manager is added, so the manager has its
    // child from the start.
    void AddBanner() {
        engine::GameObject* canvas = Obj("CanvasTrophyMessage");
        engine::GameObject* line = Obj("Text");
        line->AddComponent<engine::Text>();
        line->transform().SetParent(&canvas->transform(), false);
        canvas->AddComponent<game::CanvasTrophyMessageManager>();
        banner = canvas;
    }
    std::string BannerText() const { return banner->GetComponentInChildren<engine::Text>(true)->text; }
    // Replaces the whole table. A row lists its ID, then Clear, Skip and Secret, and flags left
    // out are false.
    void Table(std::vector<Trophy> rows) { missions->trophys = std::move(rows); }
    // Reads the rows from the store and not from missions->trophys, so a test can tell a written
    // clear from one that is only in memory.
    static std::vector<game::TrophyRecord> Stored() {
        std::vector<game::TrophyRecord> rows;
        engine::SaveStore::Main().Load("trophys_Slot0", rows);
        return rows;
    }
    // Returns a count and not just a yes or no, so a test can demand that a warning came exactly
    // once.
    static size_t Warnings(const std::string& text) {
        size_t n = 0;
        for (const auto& e : engine::Log::Recent())
            if (e.level == engine::LogLevel::Warning && e.text.find(text) != std::string::npos) ++n;
        return n;
    }
    // Looks the record up on each call, so no pointer from before a Restart is kept.
    game::CharacterStatus* Player() { return Status(kBoyId); }

    engine::GameObject* banner = nullptr;
};

TEST_F(MissionsTest, TwoRowsOfOneMissionGiveTwoBannersRewardsAndSavesOnceAndNeverAgain) {
    Table({{ID::Jugyou_PC}, {ID::Car230kmh}, {ID::Jugyou_PC}});
    SaveNow();  // the slot now holds this game: clears write at once
    // Starting from 0 makes the reward readable: rows 0 and 2 both carry the mission and each adds
    // 1, which gives 2.
    Player()->Intelligence = 0;
    missions->MissionClear(ID::Jugyou_PC);
    EXPECT_TRUE(missions->trophys[0].Clear);
    EXPECT_TRUE(missions->trophys[2].Clear);
    EXPECT_FALSE(missions->trophys[1].Clear);
    EXPECT_FLOAT_EQ(Player()->Intelligence, 2) << "one reward per row";
    EXPECT_EQ(missions->ClearsSaved, 2);
    EXPECT_EQ(BannerText(), "Trophy Jugyou_PC ] Complete!") << "the texts are their keys without a text service";
    EXPECT_TRUE(banner->activeSelf());

    missions->MissionClear(ID::Jugyou_PC);
    EXPECT_FLOAT_EQ(Player()->Intelligence, 2) << "a cleared mission gives nothing again";
    EXPECT_EQ(missions->ClearsSaved, 2);
    // An ID without a row is neither saved nor reported as cleared.
    missions->MissionClear(ID::Event_UFO);  // no row carries it
    EXPECT_EQ(missions->ClearsSaved, 2);
    EXPECT_FALSE(missions->MissionCheck(ID::Event_UFO));

    // MissionClear goes through all the rows of a mission, but MissionCheck stops at the first:
    // row 0 says false, so the true in row 1 does not count.
    Table({{ID::Jugyou_Eigo, false}, {ID::Jugyou_Eigo, true}});
    EXPECT_FALSE(missions->MissionCheck(ID::Jugyou_Eigo)) << "the first row answers";
}

TEST_F(MissionsTest, ANewGameWritesItsClearsOnlyWithItsFirstSaveThenEachClearAtOnce) {
    // The fixture's table: Car230kmh, FindBijuuMike.
    missions->MissionClear(ID::FindBijuuMike);
    EXPECT_TRUE(missions->trophys[1].Clear);
    EXPECT_FALSE(engine::SaveStore::Main().Exists("trophys_Slot0")) << "the slot may hold another game";
    EXPECT_EQ(missions->ClearsSaved, 0);
    // The save writes the whole table from memory, so the earlier clear reaches the store here for
    // the first time.
    SaveNow();
    ASSERT_EQ(Stored().size(), 2u);
    EXPECT_TRUE(Stored()[1].Clear) << "the save takes the clear made before it";

    Restart(true);
    EXPECT_TRUE(missions->trophys[1].Clear);
    EXPECT_FALSE(world->TrophyCar230Clear);
    // A loaded game's slot holds it: each clear is written at once, with the player's record.
    Player()->Intelligence = 7;
    // The new row takes position 2, after the fixture's two, and is the one read back as
    // Stored()[2].
    missions->trophys.push_back({ID::Jugyou_Kokugo});
    // The lesson adds 1 to the 7 that was set only in memory. No SaveNow follows, so the 8 found
    // after the restart must have been written along with the clear.
    missions->MissionClear(ID::Jugyou_Kokugo);
    missions->MissionClear(ID::Car230kmh);
    EXPECT_EQ(missions->ClearsSaved, 2);
    ASSERT_EQ(Stored().size(), 3u);
    EXPECT_TRUE(Stored()[2].Clear);

    Restart(true);
    EXPECT_TRUE(missions->trophys[0].Clear);
    // Loading a cleared Car230kmh row also raises the world's own flag for it.
    EXPECT_TRUE(world->TrophyCar230Clear);
    EXPECT_FLOAT_EQ(Player()->Intelligence, 8) << "the record went with the lesson's clear";
}

TEST_F(MissionsTest, AFailedClearWriteRollsBackTableAndRecordAndTheNextSaveWritesIt) {
    Table({{ID::Jugyou_Eigo}, {ID::Car230kmh}});
    SaveNow();
    // The stored bytes are kept from before the failure, so that even a partial write would show
    // as a difference.
    const save_test::Bytes table = Raw("trophys_Slot0"), record = Raw("CharacterStatus0_Slot0");
    ASSERT_FALSE(record.empty());
    // This SQLite setting makes the connection refuse writes while reads go on working, so the
    // clear fails in the database itself.
    engine::SaveStore::Main().database().Execute("PRAGMA query_only = 1");
    missions->MissionClear(ID::Jugyou_Eigo);
    // Writes must be allowed again before the SaveNow below, which would otherwise fail too.
    engine::SaveStore::Main().database().Execute("PRAGMA query_only = 0");
    EXPECT_EQ(Raw("trophys_Slot0"), table);
    // Table and record must stay in step: a stored reward without its stored clear could be earned
    // again after loading.
    EXPECT_EQ(Raw("CharacterStatus0_Slot0"), record) << "the reward's record stays as saved";
    EXPECT_EQ(missions->ClearSavesFailed, 1);
    EXPECT_GE(Errors("cleared mission could not be saved"), 1u);
    EXPECT_TRUE(missions->trophys[0].Clear) << "kept in memory";

    // The clear is still in memory, so an ordinary save of the table is enough to store it.
    SaveNow();
    EXPECT_TRUE(Stored()[0].Clear);
}

TEST_F(MissionsTest, LoadCopiesClearsByPositionAndTakesAWrongTypeForNone) {
    Table({{ID::Jugyou_PC}, {ID::Car230kmh}, {ID::Suiro, false, false, true}});
    // Rows saved in another order and fewer of them: the flags go by position, IDs are not read.
    engine::SaveStore::Main().Save(
        "trophys_Slot0", std::vector<game::TrophyRecord>{{ID::Car230kmh, false, false}, {ID::Jugyou_PC, true, true}});
    Restart(true);
    // The table is laid out again after the restart, so Load meets three known rows, none of them
    // cleared.
    missions->trophys = {{ID::Jugyou_PC}, {ID::Car230kmh}, {ID::Suiro, false, false, true}};
    missions->Load();
    // Position 0 was saved as Car230kmh with false, so Jugyou_PC stays open; position 1 was saved
    // as Jugyou_PC with true, so Car230kmh becomes cleared.
    EXPECT_FALSE(missions->trophys[0].Clear);
    EXPECT_TRUE(missions->trophys[1].Clear);
    EXPECT_FALSE(missions->trophys[1].Skip) << "only Clear is copied";
    // Only two rows were saved, so the third keeps the values it was laid out with.
    EXPECT_TRUE(missions->trophys[2].Secret);
    EXPECT_TRUE(world->TrophyCar230Clear);

    // Three ones of the wrong type: if they were taken for flags, row 0 would come out cleared.
    engine::SaveStore::Main().Save("trophys_Slot0", std::vector<int>{1, 1, 1});
    missions->trophys = {{ID::Jugyou_PC}, {ID::Car230kmh, true}};
    // The earlier Load raised this flag; lowering it shows that the next Load raises it again from
    // the row's own Clear.
    world->TrophyCar230Clear = false;
    missions->Load();
    EXPECT_FALSE(missions->trophys[0].Clear);
    EXPECT_EQ(Warnings("holds no mission table"), 1u);
    EXPECT_TRUE(world->TrophyCar230Clear) << "the authored table's clear still counts";
}

TEST_F(MissionsTest, EachRewardReachesThePlayersRecord) {
    struct Case {
        ID mission;
        float intelligence, arm, leg;
        int money;
    };
    // Each row gives the expected gains in intelligence, arm, leg and money. The last mission has
    // no reward and must leave all four alone.
    const Case cases[] = {
        {ID::Jugyou_Kateika_Ankou, 1, 0, 0, 0}, {ID::Jugyou_Eigo, 1, 0, 0, 0},  {ID::Jugyou_Taiiku_Swim, 0, 0, 5, 0},
        {ID::Event_Gaikotu, 0, 2, 0, 0},        {ID::Event_Zou, 0, 3, 0, 0},    {ID::Event_Ga, 0, 0, 0, 2000},
        {ID::Event_LostPerson, 0, 0, 0, 3000},  {ID::Yuenchi_Teddy, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        game::CharacterStatus* p = Player();
        // The same record gathers the rewards of every case, so each case compares with its own
        // starting values.
        const float i0 = p->Intelligence, a0 = p->ArmStrength, l0 = p->LegStrength;
        const int m0 = p->Money;
        // Called directly, so only the reward is tested and no row has to be cleared.
        missions->TrophyReward(c.mission);
        SCOPED_TRACE(engine::TypeOf<ID>().enumName(static_cast<int64_t>(c.mission)));
        EXPECT_FLOAT_EQ(p->Intelligence - i0, c.intelligence);
        EXPECT_FLOAT_EQ(p->ArmStrength - a0, c.arm);
        EXPECT_FLOAT_EQ(p->LegStrength - l0, c.leg);
        EXPECT_EQ(p->Money - m0, c.money);
    }
}

// ---- The seat check ----

class SeatCheckTest : public MissionsTest {
protected:
    // Gives every ID from 1 up to kIdCount - 1 a row, so a mission cleared by mistake shows up in
    // the list too. ID 0 gets none.
    SeatCheckTest() {
        std::vector<Trophy> rows;
        for (int i = 1; i < Trophy::kIdCount; ++i) rows.push_back({static_cast<ID>(i)});
        Table(rows);
    }
    // The name matters: the torture seats are recognised by it, while the rides go by position.
    game::SitObject* Seat(const std::string& name) { return Obj(name)->AddComponent<game::SitObject>(); }
    void At(float x, float y, float z) {
        world->Mx = x;
        world->My = y;
        world->Mz = z;
    }
    // Gives the names in table order. Comparing the whole list also proves that nothing else was
    // cleared.
    std::vector<std::string> Cleared() const {
        std::vector<std::string> names;
        for (const Trophy& t : missions->trophys)
            if (t.Clear) names.emplace_back(engine::TypeOf<ID>().enumName(static_cast<int64_t>(t.tID)));
        return names;
    }
};

TEST_F(SeatCheckTest, ARideBoxClearsItsRideAndATortureSeatOnlyWhenSatOn) {
    struct Case {
        float x, z;
        const char* seat;  // none: lying down
        std::vector<std::string> cleared;
    };
    // The Edge case has the z of the Cup case, -153, but its x of -120 lies on the border of the
    // box and not inside it.
    const Case cases[] = {
        {-111, -153, "Cup", {"Yuenchi_CoffeeCup"}},
        {-142, -100, "Wheel", {"Yuenchi_Kanransya"}},
        {-200, -110, "Swan", {"Yuenchi_SwanBoat"}},
        {-150, -185, "Tower", {"Yuenchi_FreeFall"}},
        {-100, -60, nullptr, {"Yuenchi_Teddy"}},  // a checked bed in the Teddy box
        {-120, -153, "Edge", {}},                 // bounds are exclusive
        {0, 0, "GoumonDenkiIsu", {"GoumonDenkiIsu"}},
        {0, 0, "GoumonHarituke", {"GoumonHarituke"}},
        {0, 0, "GoumonKousoku", {"GoumonKousoku"}},
        {0, 0, "GoumonSankakuMokuba", {"GoumonSankakuMokuba"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat ? c.seat : "bed");
        // Clears stay in the table, so without this reset each case would also list those before
        // it.
        for (Trophy& t : missions->trophys) t.Clear = false;
        At(c.x, 0, c.z);
        // Without a seat the flag alone says that the player is resting, as on a bed; with a seat
        // it stays false and the seat is enough.
        world->isCharacterSitting = c.seat == nullptr;
        missions->SitAreaCheckAll(c.seat ? Seat(c.seat) : nullptr);
        EXPECT_EQ(Cleared(), c.cleared);
    }
    // Lying down on a bed named as a torture seat clears nothing: only a seat is looked at.
    for (Trophy& t : missions->trophys) t.Clear = false;
    world->isCharacterSitting = false;
    // This is the spot that cleared the coffee cup above, so the place is right and only the seat
    // and the flag are missing.
    At(-111, 0, -153);
    missions->SitAreaCheckAll(nullptr);
    EXPECT_TRUE(Cleared().empty()) << "no seat and not sitting: nothing";
}

TEST_F(SeatCheckTest, ALessonCountsWhileItsTeacherTeachesOnThePlayersFloor) {
    engine::GameObject* teacher = roster->Teacher_Eigo.get();
    auto* ai = teacher->AddComponent<game::CharacterAI>();
    ai->AItitle = "TT_Teach_Eigo";
    // The teacher's height stands for the floor: 1.84 above it still counts as the same one and
    // 2.04 does not.
    teacher->transform().setPosition(engine::Vec3(40, 3.56f, 95));
    world->m_CharaPlace = game::SystemManager::PlaceID::SchoolIn;
    At(36, 5.4f, 93);  // 1.84 above the teacher
    // The name is no torture seat's, so only the lesson can clear anything here.
    missions->SitAreaCheckAll(Seat("MySeat"));
    EXPECT_EQ(Cleared(), std::vector<std::string>{"Jugyou_Eigo"}) << "the other teachers are not in the roster";

    for (Trophy& t : missions->trophys) t.Clear = false;
    At(36, 5.6f, 93);  // 2.04 above
    missions->SitAreaCheckAll(Seat("MySeat"));
    // The player is now level with the teacher, so only the missing lesson can refuse.
    ai->AItitle = "TT_Lunch";
    At(36, 3.56f, 93);
    missions->SitAreaCheckAll(Seat("MySeat"));
    // Height and lesson are both right again, which leaves the place as the only reason. One check
    // at the end covers all three tries, since a clear from any of them would stay in the table.
    world->m_CharaPlace = game::SystemManager::PlaceID::SchoolOut;
    ai->AItitle = "TT_Teach_Eigo";
    missions->SitAreaCheckAll(Seat("MySeat"));
    EXPECT_TRUE(Cleared().empty()) << "another floor, no lesson, or outside the building";
}

TEST_F(SeatCheckTest, TheHomeEconomicsLessonCountsOnlyInsideItsRoom) {
    engine::GameObject* teacher = Character("Teacher_Kateika", 116, 1);
    // The check finds teachers through the roster, so the new character has to be entered there.
    roster->Teacher_Kateika = Ref(teacher);
    teacher->AddComponent<game::CharacterAI>()->AItitle = "TT_Teach_Kateika";
    teacher->transform().setPosition(engine::Vec3(26, 7.12f, 93));
    world->m_CharaPlace = game::SystemManager::PlaceID::SchoolIn;
    At(28, 7.12f, 92);
    missions->SitAreaCheckAll(Seat("KateikaSeat"));
    EXPECT_EQ(Cleared(), std::vector<std::string>{"Jugyou_Kateika_Ankou"});
    for (Trophy& t : missions->trophys) t.Clear = false;
    // Only x has really moved, from 28 to 36; height, lesson and building still fit, so the room's
    // box is what refuses.
    At(36, 7.12f, 92);  // beyond the room's box
    missions->SitAreaCheckAll(Seat("KateikaSeat"));
    EXPECT_TRUE(Cleared().empty());
}

}  // namespace
