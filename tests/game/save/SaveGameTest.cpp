// Save and load of the whole game: a save restored in a new process, a second save byte for byte the
// same, a save cut short keeping the previous one, damaged records, the new-game start, the queue and
// the map from stored IDs to the world's characters, and the slot flags after a failed save.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SaveWorldFixture.h"
#include "engine/host/HostSettings.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterStatusRecord.h"
#include "game/character/ItemSubRecord.h"
#include "game/core/StoredSetting.h"
#include "game/ui/CanvasSystemMassageManager.h"

namespace save_test {
namespace {

using game::ItemSub;

// Drives save and load cycles through the fixture's small world and compares what comes back. The
// usual path is that Play changes the live state, SaveNow writes it to the current slot, and
// Restart builds the world anew, with true to load the saved game and false to start a new one.
// Between save and restart a test may overwrite a stored key to see how the load copes. Apart from
// the playable boy and girl, which a save adds itself, a character's record is written when the
// character is in the save queue.
class SaveGameTest : public SaveWorldFixture {
protected:
    // A game played a little: money, an NPC's liking and mood, items, a pickup taken, a mission, a day.
    void Play() {
        Status(kBoyId)->Money = 12345;
        Status(kStudentId)->Likability[kBoyId] = 42;
        Status(kStudentId)->isMood = -7;
        Status(kStudentId)->isPersonality = game::CharacterStatus::Personality::Kougeki;
        Status(kTeacherId)->Likability[kStudentId] = -999;
        Status(kBoyId)->items = {engine::Ref<ItemSub>(MakeItem("Onigiri", 3, 25, ItemSub::Type::Eat, 80)),
                                 engine::Ref<ItemSub>(MakeItem("Stone", 1, 0, ItemSub::Type::Treasures, 5))};
        // Without this the changes to the student and the teacher would not reach the store. The
        // order matters as well: it is the order of the IDs in the saved list.
        for (int id : {kStudentId, kTeacherId}) save->AddWaitSaveStatus(Status(id));
        pickups->Items[1]->SetActive(false);
        missions->trophys[0].Clear = true;
        world->day = 3;
        save->Unlock_Chara[2] = true;
        save->CameraSpeedX = 0.3f;
    }

    // Live state the records do not store, which a load must leave alone.
    void MarkUnstoredState() {
        for (int id : {kBoyId, kStudentId}) {
            game::CharacterStatus* s = Status(id);
            s->ShapeKey_EyeSmile = 7;
            s->FaceShape = 2;
            s->Muteki = true;
            s->m_CameraMode = game::CharacterStatus::CameraMode::Zoom;
            s->MySeat = Ref(Obj("Seat" + std::to_string(id)));
        }
    }

    // Stores a sound record of the first student with one change made by `edit`.
    template <typename Edit>
    static void SaveStudentRecord(Edit edit) {
        // Apart from the ID the record keeps its default values, so when a load refuses it the
        // reason is the one field that the edit changed.
        game::CharacterStatusRecord r;
        r.ID = kStudentId;
        edit(r);
        engine::SaveStore::Main().Save("CharacterStatus5_Slot0", r);
    }

    // The keys whose bytes must be the same in both saves of the round-trip test. They cover a
    // record, an item list and the ID list as well as settings; a key missing from the first save
    // fails that test.
    static constexpr const char* kKeys[] = {"CharacterStatus0_Slot0",
                                            "CharacterStatus_items0_Slot0",
                                            "CharacterStatus5_Slot0",
                                            "CharacterStatus113_Slot0",
                                            "SavedStatus_Slot0",
                                            "Saved",
                                            "IGetFlag_Slot0",
                                            "trophys_Slot0",
                                            "day_Slot0",
                                            "Unlock_Chara_Slot0",
                                            "CameraSpeedX_Slot0"};
};

TEST_F(SaveGameTest, ASavedGameComesBackWholeInANewProcessAndSavesAgainByteForByte) {
    Play();
    SaveNow();
    EXPECT_EQ(save->SavesCommitted, 1);
    EXPECT_EQ(save->SystemMessage, "セーブ完了");
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the touch rig's save gives the time back";
    // Taken before the restart, as the second save writes over the same keys.
    const auto first = Snapshot();

    Restart(true);
    MarkUnstoredState();  // too late for this load: check the values the scene authored instead
    game::CharacterStatus* boy = Status(kBoyId);
    game::CharacterStatus* student = Status(kStudentId);
    EXPECT_EQ(boy->Money, 12345);
    EXPECT_EQ(student->Likability[kBoyId], 42);
    EXPECT_EQ(student->isMood, -7);
    EXPECT_EQ(student->isPersonality, game::CharacterStatus::Personality::Kougeki);
    EXPECT_EQ(Status(kTeacherId)->Likability[kStudentId], -999);
    EXPECT_EQ(Status(kTeacherId)->Sex, 0) << "the stored record sets the sex after the map's girl-first rule";
    ASSERT_EQ(boy->items.size(), 2u);
    ItemSub* onigiri = boy->items[0].get();
    ASSERT_NE(onigiri, nullptr);
    EXPECT_EQ(onigiri->Name, "Onigiri");
    EXPECT_EQ(onigiri->Amount, 3) << "a known item keeps the amount the player had";
    EXPECT_EQ(onigiri->Recovery, 25);
    EXPECT_EQ(onigiri->value, 80);
    EXPECT_EQ(onigiri->itemType, ItemSub::Type::Eat);
    EXPECT_FALSE(onigiri->gameObject().activeSelf());
    EXPECT_EQ(boy->items[1]->Name, "Stone");
    EXPECT_TRUE(pickups->Items[0]->activeSelf());
    EXPECT_FALSE(pickups->Items[1]->activeSelf()) << "a pickup taken before the save stays taken";
    EXPECT_TRUE(missions->trophys[0].Clear);
    // Play sets just the cleared flag of the first mission, not this one; the test expects the
    // world's flag to be true along with it after the load.
    EXPECT_TRUE(world->TrophyCar230Clear);
    EXPECT_FALSE(missions->trophys[1].Clear);
    EXPECT_TRUE(missions->trophys[1].Secret) << "only the cleared flag comes from the store";
    EXPECT_EQ(world->day, 3);
    EXPECT_EQ(world->week, 4) << "day 3 of a game that starts on a Monday is a Thursday";
    EXPECT_TRUE(save->Unlock_Chara[2]);
    EXPECT_FLOAT_EQ(save->CameraSpeedX, 0.3f);
    EXPECT_TRUE(save->Saved[0]);

    // Nothing stored has been changed since the load, so a difference in the bytes would mean that
    // the load lost, altered or reordered something.
    SaveNow();
    const auto second = Snapshot();
    for (const char* key : kKeys) {
        ASSERT_TRUE(first.count(key)) << key;
        EXPECT_EQ(first.at(key), second.at(key)) << key;
    }
}

TEST_F(SaveGameTest, ALoadCopiesOnlyTheStoredFieldsIntoTheLiveCharacter) {
    Play();
    SaveNow();
    MarkUnstoredState();
    // Loads into the running world without a restart. The marks were made after the save, so they
    // are not in the store, and a load that replaced the whole status object would wipe them.
    save->Load();
    for (int id : {kBoyId, kStudentId}) {
        const game::CharacterStatus* s = Status(id);
        EXPECT_EQ(s->ShapeKey_EyeSmile, 7) << id;
        EXPECT_EQ(s->FaceShape, 2) << id;
        EXPECT_TRUE(s->Muteki) << id;
        EXPECT_EQ(s->m_CameraMode, game::CharacterStatus::CameraMode::Zoom) << id;
        EXPECT_TRUE(s->MySeat.get()) << id;
    }
    EXPECT_EQ(Status(kStudentId)->Likability[kBoyId], 42);
}

TEST_F(SaveGameTest, ASaveCutShortAtAnyKeyLeavesThePreviousSaveWholeAndLoadable) {
    Play();
    SaveNow();
    const auto before = Snapshot();
    // The keys lie in different parts of the save, from the first character's record to the
    // settings, so the save is cut at several stages. The abort holds for the next save alone and
    // is armed again in each round.
    for (const char* key : {"CharacterStatus0_Slot0", "CharacterStatus_items5_Slot0", "SavedStatus_Slot0",
                            "trophys_Slot0", "day_Slot0", "Unlock_Chara_Slot0"}) {
        SCOPED_TRACE(key);
        // Each value differs from the one saved before, so anything the broken save left in the
        // store would show up in the snapshot.
        Status(kBoyId)->Money = 1;
        Status(kStudentId)->Likability[kBoyId] = -500;
        Status(kBoyId)->items.clear();
        world->day = 9;
        save->AbortNextSaveAtKey(key);
        // The counter grows from round to round, so it is compared with its value just before this
        // save.
        const int failed = save->SavesFailed;
        SaveNow();
        EXPECT_EQ(save->SavesFailed, failed + 1);
        EXPECT_EQ(Snapshot(), before);
    }
    Restart(true);
    EXPECT_EQ(Status(kBoyId)->Money, 12345);
    EXPECT_EQ(Status(kStudentId)->Likability[kBoyId], 42);
    EXPECT_EQ(Status(kBoyId)->items.size(), 2u);
    EXPECT_EQ(world->day, 3);
}

TEST_F(SaveGameTest, AFailedFirstSaveToAnEmptySlotLeavesItEmptyWhenAnotherSlotIsSavedAfter) {
    Play();
    save->Slot = 0;
    save->AbortNextSaveAtKey("SavedStatus_Slot0");
    SaveNow();
    ASSERT_EQ(save->SavesFailed, 1);
    EXPECT_FALSE(save->Saved[0]) << "the slot the failed save aimed at is empty again";

    // The Saved key has no slot suffix: one array holds the flags of all slots, and a save to slot
    // 1 writes the flag of slot 0 along with its own. A flag left over from the failed save would
    // therefore be stored here.
    save->Slot = 1;
    SaveNow();
    ASSERT_EQ(save->SavesCommitted, 1);
    std::array<bool, game::SaveGameManager::kSlotCount> stored{};
    ASSERT_TRUE(game::StoredSetting::Load("Saved", stored));
    EXPECT_FALSE(stored[0]) << "the good save must not mark the failed slot as saved";
    EXPECT_TRUE(stored[1]);
}

TEST_F(SaveGameTest, ADamagedRecordStartsFromItsOwnValuesWhileTheRestLoads) {
    struct Damage {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture anything and reach just
        // static helpers and constants.
        void (*apply)();
    };
    const Damage cases[] = {
        {"wrong type", [] { engine::SaveStore::Main().Save("CharacterStatus5_Slot0", 77); }},
        {"cut short",
         [] {
             // Drops the last 40 bytes of the stored record. It must be longer than that, as the
             // unsigned subtraction would otherwise wrap to a huge size.
             Bytes b = Raw("CharacterStatus5_Slot0");
             b.resize(b.size() - 40);
             Overwrite("CharacterStatus5_Slot0", b);
         }},
        {"short likability",
         [] {
             game::CharacterStatusRecord r;
             r.ID = kStudentId;
             // A sound value on purpose: if the record were applied in part, the student would
             // have 1 instead of the 500 checked below.
             r.Money = 1;
             r.Likability.resize(149);
             engine::SaveStore::Main().Save("CharacterStatus5_Slot0", r);
         }},
        {"unknown personality",
         [] {
             game::CharacterStatusRecord r;
             r.ID = kStudentId;
             r.isPersonality = static_cast<game::CharacterStatus::Personality>(9);
             engine::SaveStore::Main().Save("CharacterStatus5_Slot0", r);
         }},
        // Values a real character never holds, each alone in an otherwise sound record.
        {"negative money", [] { SaveStudentRecord([](game::CharacterStatusRecord& r) { r.Money = -1; }); }},
        {"HP below 0", [] { SaveStudentRecord([](game::CharacterStatusRecord& r) { r.HP = -1000; }); }},
        {"MP past its max", [] { SaveStudentRecord([](game::CharacterStatusRecord& r) { r.MP = 101; }); }},
        {"sex 5", [] { SaveStudentRecord([](game::CharacterStatusRecord& r) { r.Sex = 5; }); }},
        {"huge name", [] { SaveStudentRecord([](game::CharacterStatusRecord& r) { r.Name.assign(50000, 'a'); }); }},
        {"NaN stature", [] { SaveStudentRecord([](game::CharacterStatusRecord& r) { r.Stature = std::nanf(""); }); }},
        {"infinite position",
         [] { SaveStudentRecord([](game::CharacterStatusRecord& r) { r.Position.y = INFINITY; }); }},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        // Gives each case a new game, so that neither the damage nor the live state of the case
        // before it carries over.
        Restart(false);
        Play();
        Status(kStudent2Id)->Money = 777;
        // Queued after the student and the teacher that Play queues, so this record comes after
        // the damaged one in the list and shows whether the load goes on.
        save->AddWaitSaveStatus(Status(kStudent2Id));
        SaveNow();
        // Has to follow the save, which would otherwise write a sound record over the damage.
        d.apply();

        Restart(true);
        EXPECT_EQ(Status(kStudentId)->Likability[kBoyId], 0) << "the damaged record is not applied";
        EXPECT_EQ(Status(kStudentId)->isMood, 0);
        EXPECT_EQ(Status(kStudentId)->Money, 500);
        EXPECT_EQ(Errors("CharacterStatus5_Slot0"), 1u) << "one line, naming the key";
        EXPECT_EQ(Status(kStudent2Id)->Money, 777) << "the records after it still load";
        EXPECT_EQ(Status(kBoyId)->Money, 12345);
        EXPECT_EQ(world->day, 3);
        // The three are the student, the teacher and the second student; the boy and the girl join
        // the queue when a save runs.
        EXPECT_EQ(save->CStatusList.size(), 3u) << "the damaged character is still queued for the next save";
    }
}

TEST_F(SaveGameTest, TheLoadedWeekdayIsTheOneTheClockReachesAndADayBeyondTheCalendarIsRefused) {
    // The clock's own roll-over over two weeks and more gives the rule a load applies.
    for (int d = 0; d < 17; ++d) {
        EXPECT_EQ(world->week, game::SystemManager::WeekdayOf(world->day));
        // Puts the clock late enough for a single NextTime call to pass into the next day.
        // Seventeen rounds starting from day 0 end on day 17.
        world->GameTime = 86000;
        world->NextTime();
    }
    EXPECT_EQ(world->day, 17);
    // Day 6 gives (1 + 6) % 7 = 0, a Sunday, and day 7 gives 1, Monday again. Day 100000 is the
    // last one accepted and gives 6.
    for (int day : {0, 6, 7, 100000}) {
        SCOPED_TRACE(day);
        engine::SaveStore::Main().Save("day_Slot0", day);
        Restart(true);
        EXPECT_EQ(world->day, day);
        EXPECT_EQ(world->week, (1 + day) % 7);
    }
    // The values just outside both ends of the range, and the largest int, to which 1 cannot be
    // added without overflow. A refused day leaves the start of a new game: day 0, a Monday.
    for (int day : {-1, 100001, 2147483647}) {
        SCOPED_TRACE(day);
        engine::SaveStore::Main().Save("day_Slot0", day);
        Restart(true);
        EXPECT_EQ(world->day, 0);
        EXPECT_EQ(world->week, 1);
    }
}

TEST_F(SaveGameTest, AListOfMoreSavedIdsThanCharactersIsRefused) {
    Play();
    SaveNow();
    // Every entry is a valid ID, so it is the length of the list alone that gets it refused. The
    // list is dropped as a whole and not cut short, while the boy's record loads without being
    // looked up in it.
    engine::SaveStore::Main().Save("SavedStatus_Slot0", std::vector<int>(100000, kStudentId));
    Restart(true);
    EXPECT_EQ(Errors("\"SavedStatus_Slot0\" holds a value out of range"), 1u);
    EXPECT_EQ(Status(kStudentId)->Likability[kBoyId], 0) << "the listed records are not restored";
    EXPECT_EQ(Status(kBoyId)->Money, 12345) << "the playable characters still are";
}

TEST_F(SaveGameTest, ADamagedItemListOrMissionTableCountsAsAbsent) {
    Play();
    SaveNow();
    // The number 40 names no item type. As this is the single item in the list, dropping it leaves
    // the boy with none.
    game::ItemSubRecord bad{"Onigiri", 1, 1, static_cast<ItemSub::Type>(40), 1};
    engine::SaveStore::Main().Save("CharacterStatus_items0_Slot0", std::vector<game::ItemSubRecord>{bad});
    engine::SaveStore::Main().Save("trophys_Slot0", std::string("broken"));
    Restart(true);
    EXPECT_TRUE(Status(kBoyId)->items.empty());
    EXPECT_EQ(Errors("CharacterStatus_items0_Slot0"), 1u) << "one line, naming the key";
    EXPECT_FALSE(missions->trophys[0].Clear);
    EXPECT_EQ(Status(kBoyId)->Money, 12345);
}

TEST_F(SaveGameTest, ABadItemIsDroppedAloneAndAnOverlongListIsCutToWhatACharacterCarries) {
    Play();
    SaveNow();
    using game::ItemSubRecord;
    // Entries 0 and 4 are sound; 1 has an unknown type, 2 a negative amount and 3 a name of 5000
    // characters. Two items are therefore left and three lines logged, and the sound entries keep
    // their order.
    const std::vector<ItemSubRecord> stored = {{"Stone", 1, 0, ItemSub::Type::Treasures, 5},
                                               {"Broken", 1, 1, static_cast<ItemSub::Type>(40), 1},
                                               {"Onigiri", -5, 25, ItemSub::Type::Eat, 80},
                                               {std::string(5000, 'x'), 1, 0, ItemSub::Type::Treasures, 1},
                                               {"Onigiri", 2, 25, ItemSub::Type::Eat, 80}};
    engine::SaveStore::Main().Save("CharacterStatus_items0_Slot0", stored);
    Restart(true);
    ASSERT_EQ(Status(kBoyId)->items.size(), 2u);
    EXPECT_EQ(Status(kBoyId)->items[0]->Name, "Stone");
    // The amount of 2 shows that this is entry 4 and not the refused Onigiri with -5.
    EXPECT_EQ(Status(kBoyId)->items[1]->Amount, 2);
    EXPECT_EQ(Errors("CharacterStatus_items0_Slot0"), 3u) << "one line for each dropped item";
    // The log counts items from 0 in the stored list, so item 2 is the third entry.
    EXPECT_EQ(Errors("item 2 holds amount -5 below 0"), 1u);

    // Here each item is sound and the list is merely too long, so it is cut to kMaxItems with one
    // line for the whole list, not one per lost item.
    engine::SaveStore::Main().Save("CharacterStatus_items0_Slot0", std::vector<ItemSubRecord>(100000, stored[0]));
    Restart(true);
    EXPECT_EQ(Status(kBoyId)->items.size(), game::CharacterStatus::kMaxItems);
    EXPECT_EQ(Errors("holds 100000 items"), 1u);
    EXPECT_EQ(Status(kBoyId)->Money, 12345) << "the rest of the game loads";
}

TEST_F(SaveGameTest, ANewGameRestoresTheSettingsAndUnlocksButNoRecordsDayMissionsOrPickups) {
    Play();
    SaveNow();
    Restart(false);
    EXPECT_EQ(Status(kBoyId)->Money, 500);
    EXPECT_EQ(Status(kStudentId)->Likability[kBoyId], 0);
    EXPECT_TRUE(Status(kBoyId)->items.empty());
    EXPECT_EQ(world->day, 0);
    EXPECT_FALSE(missions->trophys[0].Clear);
    EXPECT_TRUE(pickups->Items[1]->activeSelf());
    EXPECT_TRUE(save->Unlock_Chara[2]);
    EXPECT_FLOAT_EQ(save->CameraSpeedX, 0.3f);
    // A new game reads no saved ID list, so its first save would not carry over characters queued
    // in the old game.
    EXPECT_TRUE(save->CStatusList.empty());
}

TEST_F(SaveGameTest, TheSaveListsEveryQueuedIdAndALoadedGameKeepsThemQueued) {
    Play();
    SaveNow();
    std::vector<int> ids;
    ASSERT_EQ(engine::SaveStore::Main().Load("SavedStatus_Slot0", ids), engine::StoreStatus::Ok);
    // The student and the teacher come first because Play queued them; the save then adds the boy
    // and the girl at the end.
    EXPECT_EQ(ids, (std::vector<int>{kStudentId, kTeacherId, kBoyId, kGirlId}));

    Restart(true);
    SaveNow();
    // Emptied so that the result of the first load cannot pass for that of the second.
    ids.clear();
    ASSERT_EQ(engine::SaveStore::Main().Load("SavedStatus_Slot0", ids), engine::StoreStatus::Ok);
    EXPECT_EQ(ids, (std::vector<int>{kStudentId, kTeacherId, kBoyId, kGirlId}))
        << "the playable characters 0 and 1 are skipped in the list and queued again by the save";
}

TEST_F(SaveGameTest, TheQueueHoldsALiveRecordOnceAndReplacesADestroyedOne) {
    game::CharacterStatus* student = Status(kStudentId);
    save->AddWaitSaveStatus(student);
    save->AddWaitSaveStatus(Status(kTeacherId));
    // Adding the same live record again leaves the queue as it is, so three calls give two
    // entries.
    save->AddWaitSaveStatus(student);
    ASSERT_EQ(save->CStatusList.size(), 2u);

    engine::Destroy(&student->gameObject());
    // Destroy takes effect with the frame, so one has to run before the queue can see that the old
    // record is gone.
    Frames(1);
    // Another object with the same ID. The queue drops the dead entry for that ID and appends this
    // one, which moves the teacher from index 1 to index 0.
    game::CharacterStatus* again = Character("Student5Again", kStudentId, 0)->GetComponent<game::CharacterStatus>();
    save->AddWaitSaveStatus(again);
    ASSERT_EQ(save->CStatusList.size(), 2u);
    EXPECT_EQ(save->CStatusList[0].get(), Status(kTeacherId));
    EXPECT_EQ(save->CStatusList[1].get(), again) << "the new record goes to the end";

    // A character with ID -1 is not taken into the queue.
    game::CharacterStatus* unsaved = Character("Passer", -1, 0)->GetComponent<game::CharacterStatus>();
    save->AddWaitSaveStatus(unsaved);
    EXPECT_EQ(save->CStatusList.size(), 2u);
}

TEST_F(SaveGameTest, StoredIdsFindTheirCharactersByTheRosterTables) {
    // Sized for a full class with just the last seat filled. Five classes of 16 come before it, so
    // index 15 is ID 80 + 16 = 96.
    roster->Students3_2.resize(16);
    roster->Students3_2[15] = Ref(Obj("Student96"));
    roster->MobOthers.resize(7);
    // Index 1 of this list answers to ID 131, while the two police officers below take 135 and 136
    // in list order.
    roster->MobOthers[1] = Ref(Obj("Mob131"));
    roster->Polices = {Ref(Obj("Police135")), Ref(Obj("Police136"))};
    world->ChangeCharacter.resize(5);
    world->ChangeCharacter[2] = Ref(Obj("Child"));
    world->ChangeCharacter[4] = Ref(Obj("CatButler"));
    const struct {
        int id;
        const char* name;
    } found[] = {{5, "Student5"},    {20, "Student20"}, {96, "Student96"}, {113, "Teacher_Eigo"}, {131, "Mob131"},
                 {136, "Police136"}, {146, "Clerk146"}, {100, "Child"},    {144, "CatButler"}};
    for (const auto& f : found) {
        engine::GameObject* go = game::SaveGameManager::FindCharacter(f.id);
        ASSERT_NE(go, nullptr) << f.id;
        EXPECT_EQ(go->name(), f.name) << f.id;
    }
    // IDs that lead to nobody: below and beyond the tables, the playable 0 and 1, numbers no table
    // serves in this world, and 6, a student's number without a student here.
    for (int id : {-1, 0, 1, 97, 99, 102, 117, 121, 137, 150, 1000, 6})
        EXPECT_EQ(game::SaveGameManager::FindCharacter(id), nullptr) << id;
    for (int id : {113, 114, 119, 131}) EXPECT_TRUE(game::SaveGameManager::IsGirlFirst(id)) << id;
    EXPECT_FALSE(game::SaveGameManager::IsGirlFirst(112));
}

TEST_F(SaveGameTest, KeysEndInTheSlotSuffix) {
    EXPECT_EQ(save->SlotStr(), "_Slot0");
    // The character part comes before the slot part, so keys with a character number still end in
    // the slot suffix.
    EXPECT_EQ(save->GetKeyOption(3), "_Chara3_Slot0");
    EXPECT_EQ(save->HasKatana, (std::array<int, 5>{-1, -1, -1, -1, -1}));
}

TEST_F(SaveGameTest, StoredPickupFlagsFillOnlyThePositionsBothListsHave) {
    // One flag for several pickups, and further down five flags, test both ways in which the lists
    // can differ in length. A true flag means taken, which turns the pickup off.
    engine::SaveStore::Main().Save("IGetFlag_Slot0", std::vector<bool>{true});
    Restart(true);
    EXPECT_FALSE(pickups->Items[0]->activeSelf());
    EXPECT_TRUE(pickups->Items[1]->activeSelf()) << "pickups beyond the stored flags stay";
    engine::SaveStore::Main().Save("IGetFlag_Slot0", std::vector<bool>{false, true, false, true, true});
    Restart(true);
    EXPECT_TRUE(pickups->Items[0]->activeSelf());
    EXPECT_FALSE(pickups->Items[1]->activeSelf());
    EXPECT_TRUE(pickups->Items[2]->activeSelf());
}

TEST_F(SaveGameTest, TheSaveShowsSavingThenSavedOnTheSystemMessagePanelWhileTimeStandsStill) {
    engine::GameObject* panelObj = Obj("CanvasSystemMassage");
    engine::GameObject* textObj = Obj("Text");
    // The text is placed under the panel before the manager is added, so the line is already there
    // when the manager starts its work.
    textObj->transform().SetParent(&panelObj->transform(), false);
    engine::Text* line = textObj->AddComponent<engine::Text>();
    panelObj->AddComponent<game::CanvasSystemMassageManager>();
    panelObj->SetActive(false);

    engine::Time::setTimeScale(0);  // as the touch rig's button does
    // Save returns while the routine is still under way: the first message is up and isSaving is
    // set, and the next frame finishes the save and starts time again.
    ASSERT_TRUE(save->Save(true));
    EXPECT_TRUE(panelObj->activeSelf());
    EXPECT_EQ(line->text, "セーブ中");
    EXPECT_TRUE(save->isSaving);
    EXPECT_EQ(game::SaveGameManager::StateText(), "saving");
    Frames(1);
    EXPECT_EQ(line->text, "セーブ完了");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(game::SaveGameManager::StateText(), "1 saved, 0 failed");
    // This check and the next enclose the second from both sides: 51 frames after the save began
    // the panel is still up, and 20 frames later it is gone.
    Frames(50);
    EXPECT_TRUE(panelObj->activeSelf()) << "the saved message stays a second";
    Frames(20);
    EXPECT_FALSE(panelObj->activeSelf());
}

TEST_F(SaveGameTest, ASmallDeviceStartsNearAndSparseUnlessTheSlotSaysOtherwiseAndBadSettingsCountAsAbsent) {
    const struct {
        const char* model;
        const char* memory;
        bool low;
    } devices[] = {
        {"Pixel", "2048", true}, {"SHARP SH-01H", "8192", true}, {"Pixel", "2049", false}, {"Pixel", "0", false}};
    // Memory of 2048 still counts as small and 2049 does not, while 0 is not taken as small. The
    // SHARP model counts as small by its name in spite of its 8192.
    for (const auto& d : devices) {
        SCOPED_TRACE(std::string(d.model) + " " + d.memory);
        engine::HostSettings::Set("device.model", d.model);
        engine::HostSettings::Set("device.memory", d.memory);
        // The distance is a static member and outlives a restart, so the 100 set for a small
        // device would otherwise carry over to the next one.
        game::SystemManager::DisplayDistance = 140;
        Restart(false);
        EXPECT_EQ(save->isLowSpec, d.low);
        EXPECT_FLOAT_EQ(game::SystemManager::DisplayDistance, d.low ? 100 : 140);
        EXPECT_EQ(roster->NumberOfStudents,
                  d.low ? game::StudentManager::HowMany::VeryLittle : game::StudentManager::HowMany::Many);
    }
    // The stored 70 must win over the 100 that a small device starts with.
    engine::SaveStore::Main().Save("DisplayDistance_Slot0", 70.0f);
    // The number 7 is no valid level, so the setting falls back to what the small device gets,
    // VeryLittle.
    engine::SaveStore::Main().Save("NumberOfStudents_Slot0", static_cast<game::StudentManager::HowMany>(7));
    // An int under the key of a bool has the wrong type; the setting is ignored and FriendlyFire
    // stays true.
    engine::SaveStore::Main().Save("FriendlyFire_Slot0", 1);
    engine::HostSettings::Set("device.memory", "1024");
    Restart(false);
    EXPECT_FLOAT_EQ(game::SystemManager::DisplayDistance, 70);
    EXPECT_EQ(roster->NumberOfStudents, game::StudentManager::HowMany::VeryLittle) << "a level out of range is absent";
    EXPECT_TRUE(save->FriendlyFire);
    EXPECT_EQ(Errors("NumberOfStudents_Slot0"), 1u) << "one line, naming the key";
    EXPECT_EQ(Errors("FriendlyFire_Slot0"), 1u) << "one line, naming the key";
    // The host settings and the static distance belong to the process, not to this fixture, so
    // both are put back for the tests that run later.
    engine::HostSettings::Clear();
    game::SystemManager::DisplayDistance = 140;
}

}  // namespace
}  // namespace save_test
