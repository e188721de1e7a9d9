// The character maker in its own scene: the avatar record and its storage, the part changes, colours
// and patterns, and where each part sits on the head.
#include "game/charamake/CharaMakeManager.h"

#include <gtest/gtest.h>

#include "MakerFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "game/charamake/CharaMakeCanvasManager.h"
#include "game/charamake/CharaMakePlacement.h"
#include "game/charamake/MaterialChangeColorInfo.h"
#include "game/ui/CanvasGameSettingManager.h"

namespace {

using game::CharaMakeCanvasManager;
using game::CharaMakeManager;

// Runs the maker in its scene and checks three things after each change: the numbers in the
// record, the worn models with their materials, and what reaches the store. Per-avatar arrays use
// 0 for the boy and 1 for the girl. Colour tables are indexed by item and then by material, with
// -1 for nothing recorded. Tests that pass Type::None to ChangeColor first open the matching list
// on the screens, because the open list decides which part is coloured. A second Visit() stands
// for coming back later and reads what Save() stored.
constexpr float kEps = 1e-4f;

// Compares each axis separately within kEps, so a failure names the axis that is off.
void ExpectNear(const engine::Vec3& got, const engine::Vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kEps) << what;
    EXPECT_NEAR(got.y, want.y, kEps) << what;
    EXPECT_NEAR(got.z, want.z, kEps) << what;
}

// Takes the palette's 0 to 255 values and divides by 255 as the engine's colours run from 0 to 1.
// One step is about 0.0039, far more than kEps, so a channel off by one still fails. Alpha must be
// exactly 1.
void ExpectColor(const engine::Color& c, int r, int g, int b, const std::string& what) {
    EXPECT_NEAR(c.r, r / 255.0f, kEps) << what;
    EXPECT_NEAR(c.g, g / 255.0f, kEps) << what;
    EXPECT_NEAR(c.b, b / 255.0f, kEps) << what;
    EXPECT_FLOAT_EQ(c.a, 1) << what;
}

class CharaMakeManagerTest : public kvtest::MakerFixture {
protected:
    // The maker without its screens.
    CharaMakeManager* VisitWithoutScreens() {
        CharaMakeManager* maker = Visit();
        // The canvas is still needed by Visit(), so it is destroyed afterwards. The frame step
        // lets the removal take effect before the singleton is expected to be null.
        engine_->Destroy(engine_->FindPath("Canvas"));
        engine_->StepFrames(1);
        EXPECT_EQ(CharaMakeCanvasManager::Instance(), nullptr);
        return maker;
    }
    static CharaMakeCanvasManager& Screens() { return *CharaMakeCanvasManager::Instance(); }
    // Gives null for a model without colour information or for an index past its materials, so
    // callers that expect a material should check the pointer first.
    static std::shared_ptr<engine::Material> MaterialOf(engine::GameObject* model, size_t k = 0) {
        game::MaterialChangeColorInfo* info = CharaMakeManager::ColorInfoOf(model);
        return info && k < info->Materials().size() ? info->Materials()[k] : nullptr;
    }
    // Reads through MaterialOf without a null check; use it for a worn part that is known to have
    // material k.
    static engine::Color MainColor(engine::GameObject* model, size_t k = 0) {
        return MaterialOf(model, k)->GetColor(game::MaterialChangeColorInfo::kMainColor);
    }
    // Counts recent warnings whose text contains the given part. Each matching entry adds 1, as
    // the condition is a bool.
    size_t Warnings(const std::string& part) const {
        size_t n = 0;
        for (const auto& e : engine::Log::Recent())
            n += e.level == engine::LogLevel::Warning && e.text.find(part) != std::string::npos;
        return n;
    }

};

TEST_F(CharaMakeManagerTest, FirstStartLoadsNothingKeepsTheFirstPartsAndRecordsTheHairsStartColour) {
    CharaMakeManager* maker = Visit();
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->CharaNum, 1) << "the girl is shown first";
    // False means that no stored record was found, which is the normal first start and not an
    // error.
    EXPECT_FALSE(maker->Load(1));
    for (const auto* nums : {&maker->ClothNum, &maker->FaceNum, &maker->HairNum, &maker->GlassesNum,
                             &maker->HairAcceNum, &maker->EyeColorNum})
        EXPECT_EQ(*nums, (std::array<int, 6>{}));
    EXPECT_EQ(maker->Cname[0], "Kelvo Nabu");
    EXPECT_EQ(maker->Cname[1], "Nilu Sorane");
    EXPECT_FALSE(engine::SaveStore::Main().Exists("_Chara0_Slot0FaceNum"));
    // The start colour is recorded for the hair being worn, number 0. Hair 1 has not been worn and
    // keeps -1.
    EXPECT_EQ(maker->HairMateColorGirl(0, 0), 22) << "the worn hair's start code";
    EXPECT_EQ(maker->HairMateColorGirl(1, 0), -1);
    EXPECT_EQ(maker->ClothMateColorGirl(0, 0), -1);
    EXPECT_EQ(game::CanvasGameSettingManager::CharaFaceNum[0] + game::CanvasGameSettingManager::CharaFaceNum[1] +
                  game::CanvasGameSettingManager::CharaClothNum[0] + game::CanvasGameSettingManager::CharaClothNum[1],
              0);
    ASSERT_NE(maker->WornFace(), nullptr);
    // The parts form a chain: head bone, then face, then hair. Moving the face therefore carries
    // the hair with it.
    EXPECT_EQ(maker->WornFace()->transform().parent(), maker->Headtrm.get()) << "the face sits on the head bone";
    EXPECT_EQ(maker->WornHair()->transform().parent(), &maker->WornFace()->transform());
    EXPECT_EQ(maker->Eye->name(), "pupil");
}

TEST_F(CharaMakeManagerTest, PaletteCodesGiveTheirColoursAndEveryOtherCodeBlack) {
    struct Case {
        int code, r, g, b;
    };
    // Besides real colours the cases cover the edges: 1 and 87 are the lowest and highest codes
    // tested with a colour, 0, 88 and -3 lie outside them, and 10 lies inside yet also gives
    // black.
    for (const Case& c : {Case{14, 255, 0, 0}, Case{1, 10, 10, 10}, Case{45, 137, 255, 138}, Case{87, 100, 65, 130},
                          Case{10, 0, 0, 0}, Case{0, 0, 0, 0}, Case{88, 0, 0, 0}, Case{-3, 0, 0, 0}})
        ExpectColor(CharaMakeManager::GetChangeColor(c.code), c.r, c.g, c.b, "code " + std::to_string(c.code));
}

TEST_F(CharaMakeManagerTest, EyeColourSetsThePupilsHueSaturationAndValueAndZeroLeavesIt) {
    CharaMakeManager* maker = Visit();
    // Held as a shared pointer so that the same material can be compared after the face has been
    // exchanged at the end.
    const std::shared_ptr<engine::Material> pupil = MaterialOf(maker->Eye.get());
    ASSERT_NE(pupil, nullptr);
    // Eye code 7 stands for a hue of 227 with saturation and value 2; the three go into separate
    // shader properties.
    maker->ChangeEyeMate(7, true);
    EXPECT_FLOAT_EQ(pupil->GetFloat("_Hue"), 227);
    EXPECT_FLOAT_EQ(pupil->GetFloat("_Sat"), 2);
    EXPECT_FLOAT_EQ(pupil->GetFloat("_Val"), 2);
    // Zero is still recorded as the choice, but the material is not reset. The record and the look
    // of the eyes can therefore differ after this call.
    maker->ChangeEyeMate(0, true);
    EXPECT_FLOAT_EQ(pupil->GetFloat("_Hue"), 227) << "0 leaves the material as it is";
    EXPECT_EQ(maker->EyeColorNum[1], 0);
    // Exchanges the face model. The pointer comparison shows that the new face's pupil uses the
    // very same material, so an eye colour survives a change of face.
    maker->ChangeFace(-1);
    EXPECT_EQ(MaterialOf(maker->Eye.get()), pupil) << "the avatar's faces share one pupil material";
}

TEST_F(CharaMakeManagerTest, FaceButtonCyclesTheFacesAndWrapsToTheFirst) {
    CharaMakeManager* maker = Visit();
    engine::Transform* head = maker->Headtrm.get();
    // The argument -1 asks for the next face. With three faces the number runs 0, 1, 2 and back to
    // 0; the fourth step shows that the cycle goes on after wrapping.
    for (int want : {1, 2, 0, 1}) {
        maker->ChangeFace(-1);
        EXPECT_EQ(maker->FaceNum[1], want);
        EXPECT_EQ(maker->WornFace()->transform().parent(), head);
        EXPECT_EQ(maker->WornHair()->transform().parent(), &maker->WornFace()->transform()) << "the hair moves along";
    }
}

TEST_F(CharaMakeManagerTest, PatternOfACostumeWithThreeOffsetsRunsOneTwoZeroOne) {
    CharaMakeManager* maker = Visit();
    // The visit starts with the girl, so one switch brings up the boy.
    maker->ChangeGender();
    ASSERT_EQ(maker->CharaNum, 0);
    maker->ChangeClothing(2, false);  // the boy's swimsuit has three patterns
    // The costume goes on before its material and offsets are fetched, because both belong to the
    // body worn at that moment.
    const std::shared_ptr<engine::Material> cloth = MaterialOf(maker->WornCloth());
    const std::vector<engine::Vec2>& offsets = CharaMakeManager::ColorInfoOf(maker->WornCloth())->Offsets;
    ASSERT_EQ(offsets.size(), 3u);
    // The pattern starts at 0 and each call moves it on by one, back to 0 after the third. The
    // material's horizontal offset has to match the entry at that number.
    for (int want : {1, 2, 0, 1}) {
        maker->ChangeMaterialUVOffset();
        EXPECT_EQ(maker->MateUVOffsetNum(0, 2), want);
        EXPECT_EQ(cloth->GetTextureOffset("_MainTex").x, offsets[want].x);
    }
}

TEST_F(CharaMakeManagerTest, SentaiSuitRefusesHairGlassesAndAccessoryAndEnjiOnlyTheAccessory) {
    CharaMakeManager* maker = Visit();
    struct Case {
        int costume;
        bool hair, glasses, acce;
    };
    // Costume 0 comes last to show that the refusals depend on the costume worn now and do not
    // linger from the stricter ones before it.
    for (const Case& c : {Case{6, false, false, false}, Case{3, true, true, false}, Case{0, true, true, true}}) {
        SCOPED_TRACE(c.costume);
        maker->ChangeClothing(c.costume, false);
        EXPECT_EQ(maker->CanChangeHairCloth(), c.hair);
        EXPECT_EQ(maker->CanChangeGlassesCloth(), c.glasses);
        EXPECT_EQ(maker->CanChangeAcceCloth(), c.acce);
    }
    // Refusals also raise a message canvas, which is still active after the last, permissive
    // costume.
    EXPECT_TRUE(engine_->FindPath("CanvasSystemMassage")->activeSelf()) << "\"Can not equip\" is shown";
}

TEST_F(CharaMakeManagerTest, GlassesZeroTakesTheGlassesOffAndHidesTheColourList) {
    CharaMakeManager* maker = Visit();
    // Opens the glasses list first, so the colour list shown or hidden below is the one for
    // glasses.
    Screens().ShowGlasses();
    maker->ChangeGlasses(2);
    // Kept before the glasses come off, because the checks afterwards look at this very object:
    // taking glasses off deactivates and detaches it but does not destroy it at once.
    engine::GameObject* glasses = maker->WornGlasses();
    ASSERT_NE(glasses, nullptr);
    EXPECT_EQ(glasses->transform().parent(), &maker->WornFace()->transform());
    EXPECT_TRUE(maker->ScrollViewColor->activeSelf());
    maker->ChangeGlasses(0);
    EXPECT_EQ(maker->GlassesNum[1], 0);
    EXPECT_FALSE(glasses->activeSelf());
    EXPECT_EQ(glasses->transform().parent(), nullptr);
    EXPECT_FALSE(maker->ScrollViewColor->activeSelf());
}

TEST_F(CharaMakeManagerTest, GirlsDogCostumeIsTheBoysBodyMadeSmallerAndACostumeWithoutPathChangesNothing) {
    CharaMakeManager* maker = Visit();
    maker->ChangeClothing(4, false);
    // The girl wears the boy's model for this costume, fitted by scaling it to 0.87. The boy's own
    // scale of 1 is checked at the end.
    EXPECT_FLOAT_EQ(maker->WornCloth()->transform().localScale().x, 0.87f);
    // A costume number without a model is refused as a whole: the worn number stays at 4 and a
    // single warning is logged.
    maker->ChangeClothing(9, false);
    EXPECT_EQ(maker->ClothNum[1], 4) << "girl costume 9 has no body";
    EXPECT_EQ(Warnings("no costume 9"), 1u);
    maker->ChangeGender();
    maker->ChangeClothing(4, false);
    EXPECT_FLOAT_EQ(maker->WornCloth()->transform().localScale().x, 1);
}

TEST_F(CharaMakeManagerTest, FaceKeywordsAreTestedInOrderAndANameWithoutOnePutsTheFaceAtHeadPos) {
    using P = game::CharaMakePlacement;
    // Each group is a list of keywords, and its first word serves here as the group's name.
    const auto& order = P::FaceKeywordOrder();
    struct Case {
        const char* name;
        const char* group;
    };
    // The first name contains both "Gakuran" and "swim" and has to land in the Gakuran group, so
    // the order of testing decides. "GymCloth" and "kunoichi" show that a group can be reached by
    // a word other than its first.
    for (const Case& c : {Case{"Boku_BodyGakuran_swim(Make", "Gakuran"}, Case{"MobGirlGymCloth(Make", "Jaji"},
                          Case{"costume_dog(Make", "dog"}, Case{"MobGirl_Nurse (Make(Clone)", "Nurse"},
                          Case{"kunoichi", "ninja"}, Case{"soraneItokoSailor(Make", "Sailor"}}) {
        const int group = P::FaceGroupOf(c.name);
        ASSERT_GE(group, 0) << c.name;
        EXPECT_EQ(order[group][0], c.group) << c.name;
    }
    // No keyword matches, which is reported as -1 and not as group 0, a valid group.
    EXPECT_EQ(P::FaceGroupOf("NewCostume(Make"), -1);

    CharaMakeManager* maker = Visit();
    engine::Transform& face = maker->WornFace()->transform();
    ExpectNear(face.localPosition(), {0.0284f, -0.0018f, -0.0017f}, "girl's base body, face 0");
    maker->ChangeClothing(8, false);
    ExpectNear(face.localPosition(), {0, 0.0336f, -0.0062f}, "the nurse");
    // Renames the worn body but keeps costume number 8. The face then moves from the nurse's place
    // to HeadPos, which shows that the name picks the place here.
    maker->WornCloth()->setName("NewCostume(Make(Clone)");
    maker->FacePosSet(8);
    ExpectNear(face.localPosition(), maker->HeadPos, "no keyword");
}

TEST_F(CharaMakeManagerTest, EveryAccessoryKeywordAppliesInTurnTheLastWinningWhatItSets) {
    CharaMakeManager* maker = Visit();
    maker->ChangeHairAcce(1);  // "Mugiwara"
    engine::Transform& straw = maker->WornHairAcce()->transform();
    ExpectNear(straw.localPosition(), {0.248f, 0.1575f, 0.2931f}, "girl's face 0");
    ExpectNear(straw.localScale(), {0.33f, 0.36f, 0.35f}, "girl's face 0");
    // Both keywords match this name. The straw hat sets position and scale first, then the feather
    // replaces the position: x goes from 0.248 to -0.06 while the scale stays 0.33, 0.36, 0.35.
    maker->ChangeHairAcce(8);  // "Mugiwara" then "_Hane"
    engine::Transform& both = maker->WornHairAcce()->transform();
    ExpectNear(both.localPosition(), {-0.06f, 0.11f, -0.05f}, "the feather's place");
    ExpectNear(both.localScale(), {0.33f, 0.36f, 0.35f}, "the straw hat's scale, which the feather leaves");
    // The replaced hat is switched off and not yet destroyed, so the reference taken earlier can
    // still be read.
    EXPECT_FALSE(straw.gameObject().activeSelf());
}

TEST_F(CharaMakeManagerTest, ColouringWithoutTheScreensChangesTheMaterialAndRecordsNothing) {
    CharaMakeManager* maker = VisitWithoutScreens();
    maker->ChangeHair(3, true);
    // With no screens to open a hair list, the test picks the material to edit itself and names
    // the part in the call below.
    maker->EditingMaterialSetHair(false);
    maker->ChangeColor(14, CharaMakeManager::Type::Hair);
    ExpectColor(MainColor(maker->WornHair()), 255, 0, 0, "the hair");
    // The material turned red, but the record still says -1: recording a colour depends on the
    // screens being there.
    EXPECT_EQ(maker->HairMateColorGirl(3, 0), -1);
    EXPECT_EQ(maker->HairColor[1], 0);
}

TEST_F(CharaMakeManagerTest, SecondMaterialOfAHairKeepsItsOwnColourThroughSaveAndLoad) {
    CharaMakeManager* maker = Visit();
    Screens().ShowHair();
    maker->ChangeHair(2, true);  // two materials
    // Selects the second material, so the next colour goes to column 1 of the hair's row and
    // leaves column 0 at -1.
    maker->ChangeEditingMaterial(1);
    maker->ChangeColor(44, CharaMakeManager::Type::None);
    EXPECT_EQ(maker->HairMateColorGirl(2, 1), 44);
    EXPECT_EQ(maker->HairMateColorGirl(2, 0), -1) << "the first material's column is untouched";
    maker->ChangeEditingMaterial(0);
    maker->ChangeColor(13, CharaMakeManager::Type::None);
    EXPECT_EQ(maker->HairMateColorGirl(2, 0), 13);
    maker->Save(1);

    // The pointer is replaced because this is a new maker, dressed from the store. Code 13 comes
    // back as 191, 0, 0 on the first material and 44 as 9, 255, 0 on the second.
    maker = Visit();
    ASSERT_EQ(maker->HairNum[1], 2);
    ExpectColor(MainColor(maker->WornHair(), 0), 191, 0, 0, "first material");
    ExpectColor(MainColor(maker->WornHair(), 1), 9, 255, 0, "second material");
}

TEST_F(CharaMakeManagerTest, BothRecordsAreStoredWholeAndASecondVisitDressesBothAsLeft) {
    CharaMakeManager* maker = Visit();
    // The girl: costume 2 with its second pattern and a red, hair 3, glasses 2 in blue, face 1, eyes 7.
    maker->ChangeClothing(2, false);
    // Moves the costume from pattern 0 to pattern 1; the second visit has to show offset 1 again.
    maker->ChangeMaterialUVOffset();
    maker->ChangeColor(14, CharaMakeManager::Type::None);
    // From here Type::None colours the hair. The same call coloured the costume while the clothing
    // list was open, so each list is opened before its colour is chosen.
    Screens().ShowHair();
    maker->ChangeHair(3, true);
    maker->ChangeColor(64, CharaMakeManager::Type::None);
    Screens().ShowGlasses();
    maker->ChangeGlasses(2);
    maker->ChangeColor(63, CharaMakeManager::Type::None);
    maker->ChangeFace(1);
    maker->ChangeEyeMate(7, true);
    // Changes the name and also marks it as changed, which the second visit reads back from
    // CnameChange.
    maker->SetName("Aya");
    // The boy: costume 3, accessory 1 in yellow, glasses 5 in grey.
    maker->ChangeGender();
    // The glasses list was the last one opened for the girl, so the clothing list is opened again
    // before the boy is dressed.
    Screens().ShowCloth();
    maker->ChangeClothing(3, false);
    Screens().ShowAcce();
    maker->ChangeHairAcce(1);
    maker->ChangeColor(33, CharaMakeManager::Type::None);
    Screens().ShowGlasses();
    maker->ChangeGlasses(5);
    maker->ChangeColor(3, CharaMakeManager::Type::None);
    // Both numbered saves are made so that the fields exist under both avatars' prefixes. The
    // hand-over values are checked after these and the plain Save() have run.
    maker->Save(0);
    maker->Save(1);
    maker->Save();
    EXPECT_EQ(game::CanvasGameSettingManager::CharaClothNum[0], 3) << "the hand-over to the world";
    EXPECT_EQ(game::CanvasGameSettingManager::CharaClothNum[1], 2);
    EXPECT_EQ(game::CanvasGameSettingManager::CharaFaceNum[1], 1);

    engine::SaveStore& store = engine::SaveStore::Main();
    // Fifteen fields under two prefixes make 30 keys. GetKeyOption(n, 0) builds the prefix for
    // avatar n in slot 0, such as "_Chara1_Slot0" for the girl.
    for (const char* field : {"FaceNum", "ClothNum", "HairNum", "HairColor", "GlassesNum", "HairAcceNum", "AcceNum",
                              "EyeColorNum", "ClothMateColor", "AcceMateColor", "GlassMateColor", "HairMateColor",
                              "MateUVOffsetNum", "Cname", "CnameChange"})
        for (int n : {0, 1}) EXPECT_TRUE(store.Exists(CharaMakeManager::GetKeyOption(n, 0) + field)) << n << field;
    // Lock tables have no avatar or slot prefix, so they are stored once.
    for (const char* lock : {"LockClothingBoy", "LockClothingGirl", "LockHairBoy", "LockHairGirl", "LockGlasses",
                             "LockHairAcce"})
        EXPECT_TRUE(store.Exists(lock)) << lock;
    // The shared tables and the arrays are the same under both prefixes.
    for (const char* field : {"MateUVOffsetNum", "AcceMateColor", "GlassMateColor"}) {
        // The loop above has already shown that these keys exist under both prefixes, so stored
        // tables are being compared here.
        engine::Array2D<int> boy, girl;
        store.Load(std::string("_Chara0_Slot0") + field, boy);
        store.Load(std::string("_Chara1_Slot0") + field, girl);
        EXPECT_EQ(boy, girl) << field;
    }

    // A new maker reads the girl's record first. Her values are checked before the boy is shown,
    // as his load comes later and touches shared tables.
    maker = Visit();
    EXPECT_EQ(maker->ClothNum[1], 2);
    EXPECT_EQ(maker->HairNum[1], 3);
    EXPECT_EQ(maker->GlassesNum[1], 2);
    EXPECT_EQ(maker->FaceNum[1], 1);
    EXPECT_EQ(maker->EyeColorNum[1], 7);
    EXPECT_EQ(maker->Cname[1], "Aya");
    EXPECT_TRUE(maker->CnameChange[1]);
    EXPECT_EQ(maker->ClothMateColorGirl(2, 0), 14) << "the costume colour is recorded and read back";
    EXPECT_EQ(MaterialOf(maker->WornCloth())->GetTextureOffset("_MainTex").x,
              CharaMakeManager::ColorInfoOf(maker->WornCloth())->Offsets[1].x);
    // Code 64 comes back as 0, 128, 255 on the hair and code 63 as 0, 99, 182 on the glasses,
    // which shows that the colours are put on the models and not just read into the tables.
    ExpectColor(MainColor(maker->WornHair()), 0, 128, 255, "the girl's hair");
    ExpectColor(MainColor(maker->WornGlasses()), 0, 99, 182, "the girl's glasses");
    EXPECT_FLOAT_EQ(MaterialOf(maker->Eye.get())->GetFloat("_Hue"), 227);

    // The boy is read when first shown; his load must not put the stored shared colours back over the
    // girl's, nor hers over his.
    maker->ChangeGender();
    EXPECT_EQ(maker->ClothNum[0], 3);
    EXPECT_EQ(maker->HairAcceNum[0], 1);
    EXPECT_EQ(maker->GlassesNum[0], 5);
    EXPECT_EQ(maker->AcceMateColor(1, 0), 33);
    // The glasses colours sit in one table for both avatars: row 5 holds the boy's 3 and row 2 the
    // girl's 63, and both must be there after the two loads.
    EXPECT_EQ(maker->GlassMateColor(5, 0), 3);
    EXPECT_EQ(maker->GlassMateColor(2, 0), 63);
    ExpectColor(MainColor(maker->WornHairAcce()), 179, 182, 0, "the boy's accessory");
    ExpectColor(MainColor(maker->WornGlasses()), 126, 126, 126, "the boy's glasses");
}

TEST_F(CharaMakeManagerTest, ALaterLoadInTheVisitKeepsTheSharedChoicesMadeSince) {
    CharaMakeManager* maker = Visit();
    // Stores both records before glasses 2 have a colour, so the stored shared table differs from
    // the choice made below.
    maker->Save(0);
    maker->Save(1);
    maker = Visit();  // the girl is loaded
    Screens().ShowGlasses();
    // These choices are made after the girl's load and are not saved. They exist in memory only
    // when the boy's record is read.
    maker->ChangeGlasses(2);
    maker->ChangeColor(14, CharaMakeManager::Type::None);
    maker->ChangeEyeMate(4, true);
    maker->ChangeGender();  // the boy is loaded for the first time
    EXPECT_EQ(maker->GlassMateColor(2, 0), 14) << "as written, the stored table came back over the new choice";
    EXPECT_EQ(maker->EyeColorNum[1], 4);
}

TEST_F(CharaMakeManagerTest, ADamagedStoredRecordFallsBackToSafeValuesWithWarnings) {
    engine::SaveStore& store = engine::SaveStore::Main();
    const std::string girl = CharaMakeManager::GetKeyOption(1, 0);
    // The short arrays still have an entry at index 1, the girl's. Each holds a number with no
    // matching part, such as face 7 where there are three faces.
    store.Save(girl + "FaceNum", std::vector<int>{0, 7});
    store.Save(girl + "ClothNum", std::vector<int>{0, 9});
    store.Save(girl + "HairNum", std::vector<int>{0, 99});
    store.Save(girl + "GlassesNum", std::vector<int>{0, 40});
    store.Save(girl + "EyeColorNum", std::vector<int>{0, 42});
    // Filled with 14 so that a wrongly accepted table would show up: the check below expects -1,
    // the value for nothing recorded.
    store.Save(girl + "ClothMateColor", engine::Array2D<int>(5, 3, 14));
    // Indexed by avatar and costume. A single entry is bad here, pattern 7 for the girl's costume
    // 2, so the table is tested per entry and not by its size.
    engine::Array2D<int> patterns(10, 30, 0);
    patterns(1, 2) = 7;
    store.Save(girl + "MateUVOffsetNum", patterns);
    // Four entries, all free, cover hair 0 to 3. Hair 3 therefore comes from the store and hair 4
    // from the defaults.
    store.Save("LockHairGirl", std::vector<bool>{false, false, false, false});

    CharaMakeManager* maker = Visit();
    EXPECT_EQ(maker->FaceNum[1], 0);
    EXPECT_EQ(maker->ClothNum[1], 0);
    EXPECT_EQ(maker->HairNum[1], 0);
    EXPECT_EQ(maker->GlassesNum[1], 0);
    EXPECT_EQ(maker->EyeColorNum[1], 0);
    EXPECT_EQ(maker->ClothMateColorGirl(0, 0), -1) << "a table of the wrong size is ignored";
    EXPECT_FALSE(maker->GetisLockHair(3));
    EXPECT_TRUE(maker->GetisLockHair(4)) << "a short lock table keeps the defaults past its entries";
    // Five bad part numbers and one table of the wrong size already make six; the bound is a
    // minimum so that further warnings are allowed.
    EXPECT_GE(Warnings("CharaMakeManager"), 6u);
    // Putting on the costume must not index its two offsets with 7; the number is back at 0
    // afterwards.
    maker->ChangeClothing(2, false);
    EXPECT_EQ(maker->MateUVOffsetNum(1, 2), 0) << "a pattern past the costume's two";
}

TEST_F(CharaMakeManagerTest, UnlocksFreeTheEditedAvatarsHairButGlassesForBothAndStoreEveryTable) {
    CharaMakeManager* maker = Visit();
    // Switches to the boy, because UnlockHair frees the hair in the table of the avatar being
    // edited.
    maker->ChangeGender();
    ASSERT_TRUE(maker->GetisLockHair(3));
    maker->UnlockHair(3);
    EXPECT_FALSE(maker->GetisLockHair(3));
    EXPECT_FALSE(maker->LockHairBoy[3]);
    EXPECT_TRUE(maker->LockHairGirl[3]);
    // No Save() was called in this test, so the unlock itself wrote the tables, including those it
    // did not change.
    for (const char* lock : {"LockClothingBoy", "LockClothingGirl", "LockHairBoy", "LockHairGirl", "LockGlasses",
                             "LockHairAcce"})
        EXPECT_TRUE(engine::SaveStore::Main().Exists(lock)) << lock;
    // Glasses have one lock table, so this unlock made for the boy still holds after the switch
    // back to the girl, while her hair 3 stays locked.
    maker->UnlockGlasses(3);
    EXPECT_FALSE(maker->GetisLockGlasses(3));
    maker->ChangeGender();
    EXPECT_FALSE(maker->GetisLockGlasses(3));
    EXPECT_TRUE(maker->GetisLockHair(3));
    EXPECT_TRUE(maker->GetisLockGlasses(1)) << "glasses 1 start locked, hair and clothing 1 free";
    EXPECT_FALSE(maker->GetisLockHair(1));
    EXPECT_FALSE(maker->GetisLockCloth(25)) << "clothing 20 to 29 start free";
}

TEST_F(CharaMakeManagerTest, AnotherSlotMovesEveryAvatarKeyButNotTheLocks) {
    CharaMakeManager* maker = Visit();
    // Set before Save() because the slot number becomes part of each avatar key: "_Chara0_Slot1"
    // instead of "_Chara0_Slot0".
    maker->Slot = 1;
    maker->Save(0);
    engine::SaveStore& store = engine::SaveStore::Main();
    EXPECT_TRUE(store.Exists("_Chara0_Slot1FaceNum"));
    EXPECT_TRUE(store.Exists("_Chara0_Slot1CnameChange"));
    EXPECT_FALSE(store.Exists("_Chara0_Slot0FaceNum"));
    // Lock keys carry no slot, so an unlocked item is free in every slot.
    EXPECT_TRUE(store.Exists("LockGlasses"));
}

}  // namespace
