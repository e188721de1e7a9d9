// The made avatars becoming playable bodies: the faces kept across the scene change, each costume's
// "Player" twin built, coloured from the record and holding the face, and the maker gone after both.
#include <gtest/gtest.h>

#include "MakerFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptCommands.h"
#include "engine/input/Input.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/InputField.h"
#include "engine/store/SaveStore.h"
#include "game/character/CharacterStatus.h"
#include "game/charamake/CharaMakeCanvasManager.h"
#include "game/charamake/CharaMakeManager.h"
#include "game/charamake/CharaMakeRigManager.h"
#include "game/charamake/MaterialChangeColorInfo.h"
#include "game/core/SystemManager.h"
#include "game/world/CameraLookAtTargetFreeze.h"

namespace {

using game::CharaMakeManager;

// Follows the avatars from the maker into the playable world. MakeRig_Ready() detaches both faces,
// MakeWorld() sets up the holder and placeholders that receive the bodies, and MakeRig(n) then
// builds the body for avatar n, colours it from the record and puts the kept face on its head. The
// calls have to come in that order. The maker counts the builds and goes after the second, so
// nothing may be read from it once a frame has passed.
class MakeRigTest : public kvtest::MakerFixture {
protected:
    // The world's side: the holder of the playable bodies and two placeholder bodies with records.
    void MakeWorld() {
        // The holder is marked to survive scene changes, as the bodies it keeps must outlive the
        // maker's scene.
        engine::GameObject* holder = engine_->CreateGameObject("CharaMakeRigManager");
        holder->AddComponent<game::CharaMakeRigManager>();
        engine_->DontDestroyOnLoad(*holder);
        auto* world = engine_->CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
        // The placeholders are added in avatar order, boy then girl. Their money differs, 700 and
        // 701, so a copied record reveals which placeholder it came from.
        for (int n = 0; n < 2; ++n) {
            engine::GameObject* placeholder = engine_->CreateGameObject("Placeholder" + std::to_string(n));
            placeholder->AddComponent<game::CharacterStatus>()->Money = 700 + n;
            world->ChangeCharacter.push_back(engine::Ref<engine::GameObject>(placeholder));
        }
    }
    // No checks here: the model must carry colour information and have a material k.
    static std::shared_ptr<engine::Material> MaterialOf(engine::GameObject* model, size_t k = 0) {
        return CharaMakeManager::ColorInfoOf(model)->Materials()[k];
    }
};

TEST_F(MakeRigTest, BothPlayableBodiesAreBuiltColouredAndHoldTheFacesAndTheMakerGoes) {
    CharaMakeManager* maker = Visit();
    maker->ChangeClothing(4, false);  // the girl's dog costume is the boy's body
    // Writes the colour into the record directly, past ChangeColor, so the worn model is not
    // recoloured. Red on the playable body can then only come from the record.
    maker->ClothMateColorGirl(4, 0) = 14;
    maker->ChangeGender();
    maker->ChangeClothing(2, false);  // the boy's swimsuit, second pattern, first material as authored
    maker->ChangeMaterialUVOffset();
    // Marks the first material as having no chosen colour, so the build has to leave it alone. The
    // authored colour is read next, for comparison with the finished body.
    maker->ClothMateColorBoy(2, 0) = -1;
    const engine::Color authored = MaterialOf(maker->WornCloth())->GetColor(game::MaterialChangeColorInfo::kMainColor);
    maker->MakeRig_Ready();
    // The faces are available from here on. The raw pointers stay useful because MakeRig attaches
    // these same objects to the new bodies.
    engine::GameObject* boyFace = maker->FaceRig[0].get();
    engine::GameObject* girlFace = maker->FaceRig[1].get();
    ASSERT_NE(boyFace, nullptr);
    ASSERT_NE(girlFace, nullptr);
    EXPECT_EQ(boyFace->transform().parent(), nullptr) << "the faces are detached for the scene change";
    // Copied now, since the maker that owns the array is gone by the end; the face must sit at
    // this offset on the new head.
    const engine::Vec3 girlFacePos = maker->FaceRigPos[1];

    MakeWorld();
    maker->MakeRig(0);
    maker->MakeRig(1);
    game::CharaMakeRigManager* holder = game::CharaMakeRigManager::Instance();
    engine::GameObject* boy = holder->Characters[0].get();
    engine::GameObject* girl = holder->Characters[1].get();
    ASSERT_NE(boy, nullptr);
    ASSERT_NE(girl, nullptr);
    // The playable name comes from the worn one by turning "(Make" into "(Player"; "(Clone)" marks
    // an instantiated copy.
    EXPECT_EQ(boy->name(), "swim_otoko(Player(Clone)");
    EXPECT_EQ(girl->name(), "costume_dog(Player(Clone)") << "taken from the boy's player folder";
    EXPECT_EQ(girl->GetComponent<game::CharacterStatus>()->Money, 701) << "the placeholder's record is copied";
    EXPECT_EQ(girlFace->transform().parent()->name(), "Head");
    // Checking the root as well as the parent's name makes sure that this "Head" belongs to the
    // girl's new body.
    EXPECT_EQ(girlFace->transform().parent()->gameObject().transform().root(), &girl->transform());
    EXPECT_EQ(girlFace->transform().localPosition().x, girlFacePos.x);
    // Code 14 in her costume's row means 255, 0, 0, so red reads 1 and green 0.
    const auto red = MaterialOf(girl)->GetColor(game::MaterialChangeColorInfo::kMainColor);
    EXPECT_FLOAT_EQ(red.r, 1);
    EXPECT_FLOAT_EQ(red.g, 0);
    EXPECT_EQ(MaterialOf(boy)->GetColor(game::MaterialChangeColorInfo::kMainColor).r, authored.r) << "-1 leaves it";
    // The pattern was moved on once, from 0 to 1, so the playable body has to use its own second
    // offset.
    EXPECT_EQ(MaterialOf(boy)->GetTextureOffset("_MainTex").x, game::CharaMakeManager::ColorInfoOf(boy)->Offsets[1].x);
    // The maker's removal shows after a frame. The holder's bodies are looked at again afterwards,
    // as they must not go with it.
    engine_->StepFrames(1);
    EXPECT_EQ(CharaMakeManager::Instance(), nullptr) << "the maker is gone after the second body";
    EXPECT_NE(holder->Characters[0].get(), nullptr);
}

TEST_F(MakeRigTest, ACostumeWithoutAPlayerTwinBuildsNothingButTheCountStillAdvances) {
    CharaMakeManager* maker = Visit();
    maker->MakeRig_Ready();
    MakeWorld();
    // Changes the path of the costume the boy wears, number 0, after the faces have been prepared,
    // so the failure falls in the build step.
    maker->ClothStrs[0][0] = "CharaMakeBoy/NoSuchBody(Make";
    maker->MakeRig(0);
    EXPECT_EQ(game::CharaMakeRigManager::Instance()->Characters[0].get(), nullptr);
    // The message has to name the player folder and "(Player", which shows that the path was
    // converted before the load was tried.
    size_t errors = 0;
    for (const auto& e : engine::Log::Recent())
        errors += e.level == engine::LogLevel::Error && e.text.find("CharaPlayerBoy/NoSuchBody(Player") != std::string::npos;
    EXPECT_EQ(errors, 1u);
    // The second call brings the count to two although the first built no body. Otherwise the
    // maker would stay behind in the world.
    maker->MakeRig(1);
    engine_->StepFrames(1);
    EXPECT_EQ(CharaMakeManager::Instance(), nullptr);
}

TEST_F(MakeRigTest, LeavingWithoutShowingTheBoyKeepsHisStoredRecordAndBuildsHisFaceFromIt) {
    CharaMakeManager* maker = Visit();
    // This first part stores a boy who differs from the starting look, with costume 3 and hair 4,
    // so losing his record would show as zeros.
    maker->ChangeGender();
    maker->ChangeClothing(3, false);
    maker->ChangeHair(4, true);
    maker->Save(0);
    maker->Save(1);

    maker = Visit();  // the girl only
    ASSERT_EQ(maker->CharaNum, 1);
    // Must run before the saves below. The boy has not been shown in this visit, so his record is
    // read now and Save(0) writes the same choices back.
    maker->LoadUnshownAvatars();
    EXPECT_EQ(maker->CharaNum, 1) << "the girl stays edited";
    EXPECT_TRUE(maker->WornCloth()->activeSelf());
    maker->Save(0);
    maker->Save(1);
    // Read straight from the store and not from the maker, to see what a later visit would find.
    // Index 0 is the boy.
    std::vector<int> cloth, hair;
    engine::SaveStore::Main().Load("_Chara0_Slot0ClothNum", cloth);
    engine::SaveStore::Main().Load("_Chara0_Slot0HairNum", hair);
    EXPECT_EQ(cloth[0], 3);
    EXPECT_EQ(hair[0], 4);
    maker->MakeRig_Ready();
    ASSERT_NE(maker->FaceRig[0].get(), nullptr);
    // Looks for the hair model beneath the face, since hair is attached to the face and has to
    // travel with it.
    EXPECT_EQ(maker->FaceRig[0]->transform().Find("BoyHair04(Clone)") != nullptr, true) << "his face wears his hair";
}

}  // namespace

namespace {

// Each test gets a fresh engine, built as a member before SetUp() runs. The main store is closed
// on both sides of the test, and in TearDown() the engine is destroyed before the store is closed.
class MakerNameAndCameraTest : public ::testing::Test {
protected:
    void SetUp() override { engine::SaveStore::CloseMain(); }
    void TearDown() override {
        engine_.reset();
        engine::SaveStore::CloseMain();
    }
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
};

TEST_F(MakerNameAndCameraTest, TypedNameNamesTheEditedAvatarAndTheFieldFollowsTheSwitch) {
    ASSERT_NE(engine_->scenes().LoadNow("CharaMake"), nullptr);
    engine_->StepFrames(1);
    CharaMakeManager* maker = CharaMakeManager::Instance();
    auto* field = engine_->FindPath("Canvas/NameField")->GetComponent<engine::InputField>();
    EXPECT_EQ(field->text(), "Nilu Sorane");
    const engine::ScriptCommand* type = engine::FindScriptCommand("type");
    ASSERT_NE(type, nullptr);
    std::string out;
    // The command joins its remaining words with a space, so "Aya" and "Sorane" arrive as one name
    // of 10 characters, within the limit. An empty answer means success.
    EXPECT_EQ((*type)({"Canvas/NameField", "Aya", "Sorane"}, out), "");
    EXPECT_EQ(maker->Cname[1], "Aya Sorane");
    EXPECT_TRUE(maker->CnameChange[1]);
    // The text has 14 characters with its space. It is refused as a whole and not cut to length,
    // so the name set before stays.
    EXPECT_NE((*type)({"Canvas/NameField", "Thirteen chars"}, out), "") << "past the field's 12";
    EXPECT_NE((*type)({"Canvas/StartButton", "x"}, out), "") << "no input field";
    EXPECT_EQ(maker->Cname[1], "Aya Sorane");
    maker->ChangeGender();
    // The field shows the name of the avatar now being edited. Filling it in this way must not
    // count as typing, so the boy's changed flag stays false.
    EXPECT_EQ(field->text(), "Kelvo Nabu");
    EXPECT_FALSE(maker->CnameChange[0]);
}

TEST_F(MakerNameAndCameraTest, OpeningTheHairListTurnsTheCameraToTheFace) {
    ASSERT_NE(engine_->scenes().LoadNow("CharaMake"), nullptr);
    engine_->StepFrames(1);
    auto* look = engine_->FindPath("Main Camera")->GetComponent<game::CameraLookAtTargetFreeze>();
    EXPECT_EQ(look->target.get(), &engine_->FindPath("CameraTargets/BodyGirl")->transform()) << "clothing first";
    game::CharaMakeCanvasManager::Instance()->ShowHair();
    EXPECT_EQ(look->target.get(), &engine_->FindPath("CameraTargets/FaceGirl")->transform());
    EXPECT_TRUE(look->enabled());
    // Taken after the target has changed but before a frame has run, so it is the starting point
    // of the movement.
    const engine::Vec3 before = engine_->FindPath("Main Camera")->transform().position();
    engine_->StepFrames(30);
    const engine::Vec3 after = engine_->FindPath("Main Camera")->transform().position();
    // The camera aims at a point offset from the target, not at the target itself. Just the
    // distance is compared, so the camera may still be on its way after 30 frames.
    const engine::Vec3 goal = look->target->position() + look->Zoom_offset;
    EXPECT_LT(glm::length(after - goal), glm::length(before - goal)) << "the camera eases toward the face";
}

}  // namespace

namespace {

TEST(PointerCommandTest, PointsOffTheScreenBadNumbersAndDragsWithoutAHeldPointerAreRefused) {
    // Closes the main store before the engine is built, so the test does not go on with one left
    // open earlier.
    engine::SaveStore::CloseMain();
    auto engine = std::make_unique<engine::Engine>();
    const engine::ScriptCommand* pointer = engine::FindScriptCommand("pointer");
    ASSERT_NE(pointer, nullptr);
    std::string out;
    using Args = std::vector<std::string>;
    // Both "drag" and "up" need a held pointer, so they are tried before the first accepted
    // "down".
    EXPECT_NE((*pointer)(Args{"drag", "10", "10"}, out), "") << "nothing held";
    EXPECT_NE((*pointer)(Args{"up"}, out), "");
    // Each refusal has its own cause: a negative coordinate, one beyond the screen, a value that
    // parses as a number but is not finite, and a word.
    EXPECT_NE((*pointer)(Args{"down", "-1", "10"}, out), "");
    EXPECT_NE((*pointer)(Args{"down", "10", "99999"}, out), "");
    EXPECT_NE((*pointer)(Args{"down", "nan", "10"}, out), "");
    EXPECT_NE((*pointer)(Args{"down", "ten", "10"}, out), "");
    EXPECT_NE((*pointer)(Args{"down", "10", "10", "3"}, out), "") << "DX goes with drag only";
    EXPECT_EQ((*pointer)(Args{"down", "10", "10"}, out), "");
    // The fourth argument is the horizontal movement reported on the "Mouse X" axis. It is given
    // separately: the position moves by 10, from 10 to 20, while the axis reads 4.
    EXPECT_EQ((*pointer)(Args{"drag", "20", "10", "4"}, out), "");
    // Both commands are taken up in this one frame, so the button is held and the position is
    // already the drag's.
    engine->StepFrames(1);
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    EXPECT_EQ(engine::Input::mousePosition().x, 20);
    EXPECT_EQ(engine::TouchInput::GetAxisRaw("Mouse X"), 4);
    // Movement belongs to a single frame, so with no new drag the axis falls back to 0.
    engine->StepFrames(1);
    EXPECT_EQ(engine::TouchInput::GetAxisRaw("Mouse X"), 0) << "for one frame";
    EXPECT_EQ((*pointer)(Args{"up"}, out), "");
    // The release is seen after the next frame, when no touch is left.
    engine->StepFrames(1);
    EXPECT_EQ(engine::Input::touchCount(), 0);
    engine.reset();
}

}  // namespace
