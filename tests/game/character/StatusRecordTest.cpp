// The stored forms of the status record, the item and the mission row: field order and types, a
// round trip through the store, what loading copies and what it leaves, and the value checks.
#include <array>
#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/store/SaveStore.h"
#include "game/character/CharacterStatusRecord.h"
#include "game/character/ItemSubRecord.h"
#include "game/world/TrophyRecord.h"
#include "tests/game/character/StatusFixture.h"

namespace character_test {
namespace {

using game::CharacterStatus;
using game::CharacterStatusRecord;

template <typename R, size_t N>
void ExpectFieldOrder(const std::array<const char*, N>& names) {
    const auto& fields = engine::TypeOf<R>().fields;
    ASSERT_EQ(fields.size(), N);
    for (size_t i = 0; i < N; ++i) EXPECT_EQ(fields[i].name, names[i]) << "value " << i + 1;
}

TEST(StatusRecordLayout, TheRecordsStoreTheirValuesInTheFixedOrder) {
    ExpectFieldOrder<CharacterStatusRecord>(std::array<const char*, 41>{"ID",
                                                                        "ActiveOnVisible",
                                                                        "Sex",
                                                                        "Age",
                                                                        "Stature",
                                                                        "Name",
                                                                        "NameChange",
                                                                        "HPMax",
                                                                        "HP",
                                                                        "Sield",
                                                                        "SieldMax",
                                                                        "MP",
                                                                        "MPMax",
                                                                        "ArmStrength",
                                                                        "LegStrength",
                                                                        "Intelligence",
                                                                        "Position",
                                                                        "Rotation",
                                                                        "State",
                                                                        "AnimeState",
                                                                        "Goto",
                                                                        "Hungry",
                                                                        "Condition",
                                                                        "Money",
                                                                        "WantEat",
                                                                        "WantGo",
                                                                        "Revenge",
                                                                        "isMood",
                                                                        "isPersonality",
                                                                        "ClassRoom",
                                                                        "JoinedClub",
                                                                        "LookAt",
                                                                        "LookAt_HeadRotate",
                                                                        "LookAt_EyeRotate",
                                                                        "RagdollResetTime",
                                                                        "isDown",
                                                                        "isSwim",
                                                                        "AnimatorOFF_OnUnvisible",
                                                                        "AnimatorCull_OnUnvisible",
                                                                        "Event_EatType",
                                                                        "Likability"});
    ExpectFieldOrder<game::ItemSubRecord>(std::array<const char*, 5>{"Name", "Amount", "Recovery", "type", "value"});
    ExpectFieldOrder<game::TrophyRecord>(std::array<const char*, 3>{"tID", "Clear", "Skip"});
    // The likability array is stored as signed 16-bit values.
    const engine::TypeInfo* like = engine::TypeOf<CharacterStatusRecord>().fields.back().type;
    ASSERT_NE(like->element, nullptr);
    EXPECT_EQ(like->element->bits, 16);
    EXPECT_TRUE(like->element->isSigned);
}

class StatusRecordTest : public StatusFixture {
protected:
    // Every stored field away from its default.
    void Scribble(CharacterStatus& s) {
        s.ActiveOnVisible = true;
        s.Sex = 1;
        s.Age = 11;
        s.Stature = 150.5f;
        s.Name = "Mika";
        s.NameChange = true;
        s.HPMax = 120;
        s.HP = 80;
        s.Sield = 30;
        s.SieldMax = 150;
        s.MP = 7;
        s.MPMax = 9;
        s.ArmStrength = 2.5f;
        s.LegStrength = 3.25f;
        s.Intelligence = 4.75f;
        s.Position = engine::Vec3(1, 2, 3);
        s.Rotation = engine::Vec3(0, 90, 0);
        s.State = 4;
        s.AnimeState = 5;
        s.Goto = 6;
        s.Hungry = 70;
        s.Condition = 2;
        s.Money = 123456;
        s.WantEat = "Sushi";
        s.WantGo = 3;
        s.Revenge = true;
        s.isMood = -42;
        s.isPersonality = CharacterStatus::Personality::Kougeki;
        s.ClassRoom = 32;
        s.JoinedClub = CharacterStatus::Club::StudentCouncil;
        s.LookAt = false;
        s.LookAt_HeadRotate = false;
        s.LookAt_EyeRotate = false;
        s.RagdollResetTime = 5;
        s.isDown = true;
        s.isSwim = true;
        s.AnimatorOFF_OnUnvisible = false;
        s.AnimatorCull_OnUnvisible = false;
        s.Event_EatType = game::SusiEatTrigger::Type::SakanaHone;
        for (size_t i = 0; i < s.Likability.size(); ++i) s.Likability[i] = static_cast<int16_t>(i * 13 % 1999 - 999);
    }

    engine::SaveStore store_{":memory:"};
};

TEST_F(StatusRecordTest, ARecordReadBackGivesEveryStoredValueAndLoadingLeavesTheRestAlone) {
    Scribble(*student);
    student->TimeCharmRecoverUp = 500;
    student->Muteki = true;
    ASSERT_EQ(store_.Save("CharacterStatus5_Slot0", CharacterStatusRecord::From(*student)), engine::StoreStatus::Ok);
    CharacterStatusRecord read;
    ASSERT_EQ(store_.Load("CharacterStatus5_Slot0", read), engine::StoreStatus::Ok);
    EXPECT_EQ(read, CharacterStatusRecord::From(*student));
    EXPECT_TRUE(read.IsValid());

    // The scene's own copy of the character: face state, seat and camera mode are its own.
    CharacterStatus* fresh = MakeCharacter("Student5b", kStudentId, true);
    engine::GameObject* seat = engine_.CreateGameObject("Seat11_4");
    fresh->MySeat = engine::Ref<engine::GameObject>(seat);
    fresh->ShapeKey_EyeSmile = 4;
    fresh->FaceShape = 2;
    fresh->m_CameraMode = CharacterStatus::CameraMode::Swim;
    ASSERT_TRUE(fresh->LoadRecord(read));
    EXPECT_EQ(CharacterStatusRecord::From(*fresh), read);
    for (size_t i = 0; i < fresh->Likability.size(); ++i) ASSERT_EQ(fresh->Likability[i], student->Likability[i]);
    EXPECT_EQ(fresh->MySeat.get(), seat);
    EXPECT_EQ(fresh->ShapeKey_EyeSmile, 4);
    EXPECT_EQ(fresh->FaceShape, 2);
    EXPECT_EQ(fresh->m_CameraMode, CharacterStatus::CameraMode::Swim);
    EXPECT_EQ(fresh->TimeCharmRecoverUp, 0);
    EXPECT_FALSE(fresh->Muteki);
    EXPECT_EQ(fresh->EquipSubItemShoulderR, CharacterStatus::kPropNone);
}

TEST_F(StatusRecordTest, LoadingRefusesAnotherCharactersRecordAndWidensAShortLikability) {
    CharacterStatusRecord other = CharacterStatusRecord::From(*student);
    other.ID = 6;
    other.Money = 9;
    EXPECT_FALSE(student->LoadRecord(other));
    EXPECT_EQ(student->Money, 500);

    student->Sex = 101;  // a record whose own sex is out of range takes nothing
    EXPECT_FALSE(student->LoadRecord(CharacterStatusRecord::From(*student)));
    student->Sex = 0;

    CharacterStatusRecord shortLike = CharacterStatusRecord::From(*student);
    shortLike.Likability = {5, -6, 7};
    std::string why;
    EXPECT_FALSE(shortLike.IsValid(&why));
    EXPECT_NE(why.find("likability"), std::string::npos);
    ASSERT_TRUE(student->LoadRecord(shortLike));
    ASSERT_EQ(student->Likability.size(), static_cast<size_t>(CharacterStatus::kMaxCharacter));
    EXPECT_EQ(student->Likability[1], -6);
    EXPECT_EQ(student->Likability[3], 0);
}

TEST_F(StatusRecordTest, ValuesNoRealCharacterCanHoldAreReported) {
    struct Case {
        const char* what;
        void (*spoil)(CharacterStatusRecord&);
    };
    const Case cases[] = {
        {"personality",
         [](CharacterStatusRecord& r) { r.isPersonality = static_cast<CharacterStatus::Personality>(6); }},
        {"club", [](CharacterStatusRecord& r) { r.JoinedClub = static_cast<CharacterStatus::Club>(-1); }},
        {"sushi", [](CharacterStatusRecord& r) { r.Event_EatType = static_cast<game::SusiEatTrigger::Type>(9); }},
        {"likability", [](CharacterStatusRecord& r) { r.Likability.resize(151); }},
        {"likability value", [](CharacterStatusRecord& r) { r.Likability[3] = 1000; }},
    };
    for (const Case& c : cases) {
        CharacterStatusRecord r;
        c.spoil(r);
        std::string why;
        EXPECT_FALSE(r.IsValid(&why)) << c.what;
        EXPECT_NE(why.find(c.what), std::string::npos) << why;
    }
    EXPECT_TRUE(CharacterStatusRecord{}.IsValid());
}

TEST_F(StatusRecordTest, AnItemKeepsItsKindAndValueButNotItsPackaging) {
    engine::GameObject* can = engine_.CreateGameObject("Cola");
    auto* item = can->AddComponent<game::ItemSub>();
    item->Name = "Cola";
    item->Amount = 2;
    item->Recovery = 15;
    item->itemType = game::ItemSub::Type::Drink;
    item->value = 120;
    item->CoverObj = engine::Ref<engine::GameObject>(engine_.CreateGameObject("Can"));
    const std::vector<game::ItemSubRecord> list{game::ItemSubRecord::From(*item)};
    ASSERT_EQ(store_.Save("CharacterStatus_items5_Slot0", list), engine::StoreStatus::Ok);
    std::vector<game::ItemSubRecord> read;
    ASSERT_EQ(store_.Load("CharacterStatus_items5_Slot0", read), engine::StoreStatus::Ok);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], list[0]);
    EXPECT_TRUE(read[0].IsValid());

    auto* rebuilt = engine_.CreateGameObject("Rebuilt")->AddComponent<game::ItemSub>();
    read[0].ApplyTo(*rebuilt);
    EXPECT_EQ(rebuilt->itemType, game::ItemSub::Type::Drink);
    EXPECT_EQ(rebuilt->value, 120);
    EXPECT_FALSE(rebuilt->CoverObj);

    game::ItemSubRecord bad = read[0];
    bad.type = static_cast<game::ItemSub::Type>(19);
    EXPECT_FALSE(bad.IsValid());
}

TEST_F(StatusRecordTest, AMissionRowStoresItsIdentifierAndFlagsButNotTheSecretTitle) {
    game::Trophy row;
    row.tID = game::Trophy::ID::LikePlus100;
    row.Clear = true;
    row.Skip = true;
    row.Secret = true;
    ASSERT_EQ(store_.Save("trophys_Slot0", std::vector<game::TrophyRecord>{game::TrophyRecord::From(row)}),
              engine::StoreStatus::Ok);
    std::vector<game::TrophyRecord> read;
    ASSERT_EQ(store_.Load("trophys_Slot0", read), engine::StoreStatus::Ok);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], (game::TrophyRecord{game::Trophy::ID::LikePlus100, true, true}));
}

}  // namespace
}  // namespace character_test
