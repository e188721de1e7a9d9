// The stored forms of the status record, the item and the mission row: field order and types, a
// round trip through the store of every field of the record's table, what loading copies and what
// it leaves, and the value checks.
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

// Walks the type table that engine::TypeOf gives for R and compares field names position by
// position. N comes from the array passed in, so a record that gains or loses a field stops at the
// size check, before fields[i] could run past the end. That ASSERT leaves only this helper; the
// calling test carries on with its next list. Failure messages count from one, so index 0 is
// reported as "value 1".
template <typename R, size_t N>
void ExpectFieldOrder(const std::array<const char*, N>& names) {
    const auto& fields = engine::TypeOf<R>().fields;
    ASSERT_EQ(fields.size(), N);
    for (size_t i = 0; i < N; ++i) EXPECT_EQ(fields[i].name, names[i]) << "value " << i + 1;
}

// The lists pin both the names and the positions of the stored values. Adding, renaming or moving
// a field in a record's table therefore fails here until the matching list, and its array size if
// the count changed, is updated too.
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
    // The type examined is that of the last field, which is Likability as long as the 41-name list
    // above holds. The element type must exist before its bits and sign are read through the
    // pointer, hence ASSERT here and EXPECT below.
    ASSERT_NE(like->element, nullptr);
    EXPECT_EQ(like->element->bits, 16);
    EXPECT_TRUE(like->element->isSigned);
}

// Adds a store to the small world of the base fixture. GoogleTest builds a new fixture object for
// each test, so a test has its own store_ and two tests can both write the key
// CharacterStatus5_Slot0.
class StatusRecordTest : public StatusFixture {
protected:
    // Every stored field away from its default.
    void Scribble(CharacterStatus& s) {
        // ID is not touched here, because LoadRecord accepts a record only for the character with
        // the same ID. The pools stay within their maxima (HP 80 of 120, Sield 30 of 150, MP 7 of
        // 9), as the record made from this character is later expected to pass IsValid.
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
        // The remainder runs from 0 to 1998, so the values stay within -999 to 999: entry 0 gets
        // -999, entry 1 gets -986 and entry 77 gets 1001 - 999 = 2. Neighbours differ, so entries
        // that were shifted or swapped on the way through the store would show up.
        for (size_t i = 0; i < s.Likability.size(); ++i) s.Likability[i] = static_cast<int16_t>(i * 13 % 1999 - 999);
    }

    engine::SaveStore store_{":memory:"};
};

// Works in two stages: the record read from the store is first compared with the one saved, then
// loaded into a second character. A failure in the first stage points to the store, one in the
// second to LoadRecord or From.
TEST_F(StatusRecordTest, ARecordReadBackGivesEveryStoredValueAndLoadingLeavesTheRestAlone) {
    Scribble(*student);
    // These two fields are not in the record's table. They get values here so that the checks on
    // the second character at the end can show they did not travel with the record.
    student->TimeCharmRecoverUp = 500;
    student->Muteki = true;
    ASSERT_EQ(store_.Save("CharacterStatus5_Slot0", CharacterStatusRecord::From(*student)), engine::StoreStatus::Ok);
    CharacterStatusRecord read;
    ASSERT_EQ(store_.Load("CharacterStatus5_Slot0", read), engine::StoreStatus::Ok);
    EXPECT_EQ(read, CharacterStatusRecord::From(*student));
    EXPECT_TRUE(read.IsValid());

    // The scene's own copy of the character: face state, seat and camera mode are its own.
    CharacterStatus* fresh = MakeCharacter("Student5b", kStudentId, true);
    // The values set from here on belong to the second character alone and must survive
    // LoadRecord. It was made with kStudentId because the record would be refused under another
    // ID.
    engine::GameObject* seat = engine_.CreateGameObject("Seat11_4");
    fresh->MySeat = engine::Ref<engine::GameObject>(seat);
    fresh->ShapeKey_EyeSmile = 4;
    fresh->FaceShape = 2;
    fresh->m_CameraMode = CharacterStatus::CameraMode::Swim;
    ASSERT_TRUE(fresh->LoadRecord(read));
    // Taking a new record from the loaded character compares the stored fields in one step,
    // without naming them.
    EXPECT_EQ(CharacterStatusRecord::From(*fresh), read);
    // ASSERT stops at the first differing entry, so one fault does not print a failure for the
    // whole array.
    for (size_t i = 0; i < fresh->Likability.size(); ++i) ASSERT_EQ(fresh->Likability[i], student->Likability[i]);
    EXPECT_EQ(fresh->MySeat.get(), seat);
    EXPECT_EQ(fresh->ShapeKey_EyeSmile, 4);
    EXPECT_EQ(fresh->FaceShape, 2);
    EXPECT_EQ(fresh->m_CameraMode, CharacterStatus::CameraMode::Swim);
    // The source character held 500 and true here. The second one still has its initial values,
    // which shows that loading did not bring them over.
    EXPECT_EQ(fresh->TimeCharmRecoverUp, 0);
    EXPECT_FALSE(fresh->Muteki);
    EXPECT_EQ(fresh->EquipSubItemShoulderR, CharacterStatus::kPropNone);
}

// Another value than `v` for a stored field of that type, inside the field's accepted values.
bool OtherValue(const engine::TypeInfo& type, const engine::Value& v, int seed, engine::Value& out) {
    // Returns false when no other value can be made: an enum with a single item, an empty array or
    // a kind not handled here. The caller asserts on the result, so a new field of an unsupported
    // type fails by name and is not skipped.
    switch (type.kind) {
        case engine::TypeKind::Bool:
            out = engine::Value(!v.asBool());
            return true;
        case engine::TypeKind::Int:
            // The step is 1 to 7 and never 0, so the value always changes: seed 6 adds 7, seed 7
            // adds 1.
            out = engine::Value(v.asInt() + 1 + seed % 7);
            return true;
        case engine::TypeKind::Float:
            // Adds between 0.25 and 1.25 in quarter steps, which binary floating point holds
            // exactly; seed 4 adds 1.25.
            out = engine::Value(v.asDouble() + 0.25 * (1 + seed % 5));
            return true;
        case engine::TypeKind::String:
            out = engine::Value("text" + std::to_string(seed));
            return true;
        case engine::TypeKind::Enum:
            // Enum values are handled by item name here, so the first item whose name differs from
            // the current one is taken.
            for (const engine::EnumItem& item : *type.enumItems) {
                if (item.name == v.asString()) continue;
                out = engine::Value(item.name);
                return true;
            }
            return false;
        case engine::TypeKind::Vec3: {
            out = engine::Value::MakeArray();
            // Adds seed, seed + 1 and seed + 2 to the three components. The seed starts at 1, so
            // each of them changes, and the uneven steps make swapped axes visible when the
            // components started equal.
            for (int i = 0; i < 3; ++i) out.push(engine::Value(v[i].asDouble() + seed + i));
            return true;
        }
        case engine::TypeKind::Array: {
            out = engine::Value::MakeArray();
            // Each entry goes through this same function with its own seed, so the length is kept
            // and every element changes.
            for (size_t i = 0; i < v.size(); ++i) {
                engine::Value entry;
                if (!OtherValue(*type.element, v[i], seed + static_cast<int>(i), entry)) return false;
                out.push(entry);
            }
            return v.size() > 0;
        }
        default:
            return false;
    }
}

// Drives the round trip from the type table instead of a list written by hand, so a field added to
// the table is covered without editing this test.
TEST_F(StatusRecordTest, EveryFieldOfTheTableIsSavedLoadedAndCopiedBack) {
    const engine::TypeInfo& type = engine::TypeOf<CharacterStatusRecord>();
    const CharacterStatusRecord defaults;
    CharacterStatusRecord changed;
    changed.ID = kStudentId;
    int seed = 1;
    for (const engine::FieldInfo& f : type.fields) {
        if (f.name == "ID") continue;  // a record loads only into the character with its ID
        engine::Value other;
        // The seed goes up with each field, so fields of the same type tend to get different
        // values and a mix-up between two of them can be noticed.
        ASSERT_TRUE(OtherValue(*f.type, engine::ReadField(f, &defaults, nullptr), seed++, other))
            << "the test cannot give " << f.name << " another value";
        std::string error;
        ASSERT_TRUE(engine::WriteField(f, &changed, other, nullptr, error)) << f.name << ": " << error;
    }
    // Values a real character holds together: a boy or a girl, and pools within their maxima.
    changed.Sex = 1;
    // The halves are worked out after the loop because they depend on the changed maxima. They
    // replace the values the loop gave, and must still differ from the defaults to pass the last
    // check below.
    changed.HP = changed.HPMax / 2;
    changed.Sield = changed.SieldMax / 2;
    changed.MP = changed.MPMax / 2;
    std::string why;
    // The record has to be valid before it is stored: LoadRecord clamps some values, and a clamped
    // one would come back different from what was saved.
    ASSERT_TRUE(changed.IsValid(&why)) << why;

    ASSERT_EQ(store_.Save("CharacterStatus5_Slot0", changed), engine::StoreStatus::Ok);
    CharacterStatusRecord read;
    ASSERT_EQ(store_.Load("CharacterStatus5_Slot0", read), engine::StoreStatus::Ok);
    ASSERT_TRUE(student->LoadRecord(read));
    const CharacterStatusRecord back = CharacterStatusRecord::From(*student);
    for (const engine::FieldInfo& f : type.fields) {
        const engine::Value want = engine::ReadField(f, &changed, nullptr);
        EXPECT_EQ(engine::ReadField(f, &back, nullptr), want) << f.name;
        // Guards the test itself. If a changed value equalled its default, a field that was never
        // saved or copied could still appear to match.
        if (f.name != "ID") EXPECT_NE(engine::ReadField(f, &defaults, nullptr), want) << f.name << " kept its default";
    }
    EXPECT_EQ(back, changed);
}

// Three cases run in turn on the same student, so each starts from what the one before left
// behind.
TEST_F(StatusRecordTest, LoadingRefusesAnotherCharactersRecordAndWidensAShortLikability) {
    CharacterStatusRecord other = CharacterStatusRecord::From(*student);
    other.ID = 6;
    other.Money = 9;
    EXPECT_FALSE(student->LoadRecord(other));
    // 500 is what the student held before the call; the 9 from the refused record must not have
    // been copied.
    EXPECT_EQ(student->Money, 500);

    student->Sex = 101;  // a record whose own sex is out of range takes nothing
    EXPECT_FALSE(student->LoadRecord(CharacterStatusRecord::From(*student)));
    // Put back because the records below are taken from this student, and the out-of-range sex
    // would get them refused as well.
    student->Sex = 0;

    CharacterStatusRecord shortLike = CharacterStatusRecord::From(*student);
    // IsValid and LoadRecord differ on purpose here: a list of three entries is reported as
    // invalid, yet it loads. Entries 0 to 2 are kept and the list is filled with zeros up to
    // kMaxCharacter, so entry 1 reads -6 and entry 3 reads 0.
    shortLike.Likability = {5, -6, 7};
    std::string why;
    EXPECT_FALSE(shortLike.IsValid(&why));
    EXPECT_NE(why.find("Likability"), std::string::npos);
    ASSERT_TRUE(student->LoadRecord(shortLike));
    ASSERT_EQ(student->Likability.size(), static_cast<size_t>(CharacterStatus::kMaxCharacter));
    EXPECT_EQ(student->Likability[1], -6);
    EXPECT_EQ(student->Likability[3], 0);

    // Clamped values come inside their ranges as they load.
    CharacterStatusRecord wide = CharacterStatusRecord::From(*student);
    // Each of the three values is above its limit, and the load succeeds with the value cut to
    // that limit: Hungry 150 becomes 100, Money stops at kMoneyCap and the likability of 5000 at
    // kLikeMax.
    wide.Hungry = 150;
    wide.Money = 2000000000;
    wide.Likability[4] = 5000;
    ASSERT_TRUE(student->LoadRecord(wide));
    EXPECT_EQ(student->Hungry, 100);
    EXPECT_EQ(student->Money, CharacterStatus::kMoneyCap);
    EXPECT_EQ(student->Likability[4], CharacterStatus::kLikeMax);
}

// Each row spoils one field of a default record. The untouched default passes IsValid at the end,
// so a refusal comes from the spoiled field.
TEST_F(StatusRecordTest, ValuesNoRealCharacterCanHoldAreReported) {
    struct Case {
        // Serves both as the label of the case and as text that the reason from IsValid must
        // contain, so rewording those reasons can break this test.
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*spoil)(CharacterStatusRecord&);
    };
    const Case cases[] = {
        {"isPersonality",
         [](CharacterStatusRecord& r) { r.isPersonality = static_cast<CharacterStatus::Personality>(6); }},
        {"JoinedClub", [](CharacterStatusRecord& r) { r.JoinedClub = static_cast<CharacterStatus::Club>(-1); }},
        {"Event_EatType",
         [](CharacterStatusRecord& r) { r.Event_EatType = static_cast<game::SusiEatTrigger::Type>(9); }},
        {"Likability holds 151", [](CharacterStatusRecord& r) { r.Likability.resize(151); }},
        {"Likability value 1000", [](CharacterStatusRecord& r) { r.Likability[3] = 1000; }},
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

// The record has five fields and CoverObj is not one of them, so the cover set on the original has
// no way to reach the rebuilt item.
TEST_F(StatusRecordTest, AnItemKeepsItsKindAndValueButNotItsPackaging) {
    engine::GameObject* can = engine_.CreateGameObject("Cola");
    auto* item = can->AddComponent<game::ItemSub>();
    item->Name = "Cola";
    item->Amount = 2;
    item->Recovery = 15;
    item->itemType = game::ItemSub::Type::Drink;
    item->value = 120;
    item->CoverObj = engine::Ref<engine::GameObject>(engine_.CreateGameObject("Can"));
    // Stored as a list of one, so the trip also covers saving and loading a vector of records.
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
    // The cast makes a type outside the accepted ones while the other fields stay as they were
    // read, so the refusal comes from the type alone.
    bad.type = static_cast<game::ItemSub::Type>(19);
    EXPECT_FALSE(bad.IsValid());
}

// Secret is set on the row but has no field in the record, which is compared below as just the
// identifier and the two flags.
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
    // The parentheses around the expected record are needed: the preprocessor would otherwise
    // split the macro's arguments at the commas inside the braces.
    EXPECT_EQ(read[0], (game::TrophyRecord{game::Trophy::ID::LikePlus100, true, true}));
}

}  // namespace
}  // namespace character_test
