// The item menu's opening, use and give, the pickup volumes, the money objects' save, the hand
// poses and the face set-up with its expressions, on the small status world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/store/SaveStore.h"
#include "game/character/GetTriggerCollection.h"
#include "game/character/ItemGetTrigger.h"
#include "game/character/ItemHandPoses.h"
#include "game/character/ItemListManager.h"
#include "game/character/ItemSub.h"
#include "game/character/MoneyActiveManager.h"
#include "game/character/MoneyActiveTrigger.h"
#include "game/conversation/SentakusiCommandManager.h"
#include "game/ui/CanvasGameSettingManager.h"
#include "game/world/ScrubManager.h"
#include "tests/game/character/StatusFixture.h"

namespace character_test {
namespace {

using game::ItemListManager;
using game::ItemSub;
using Type = ItemSub::Type;

// Adds the item menu and its choice panel to the status world. The tests open the menu, answer it
// through the system manager's fields as the panel would, and run frames so that the menu reads
// the answer.
class ItemsTest : public StatusFixture {
protected:
    ItemsTest() {
        // The time scale is static engine state, so it is set here and not taken over from
        // whatever ran before.
        engine::Time::setTimeScale(1);
        texts->word.push_back({"NO ITEM", "No items.", ""});
        // Has to follow the push, so that the new text is part of the lookup the menu uses when
        // there is nothing to show.
        texts->RebuildIndexes();
        engine::GameObject* panel = engine_.CreateGameObject("CanvasCommand");
        panel->AddComponent<game::SentakusiCommandManager>();
        // Starts switched off, so that finding it active later means that the menu opened it.
        panel->SetActive(false);
        sm->m_CanvasCommand = engine::Ref<engine::GameObject>(panel);
        menu = engine_.CreateGameObject("ItemList")->AddComponent<ItemListManager>();
        Frames(1);
    }

    // Makes an item whose object is switched off. AddItem stores a clone, so the pointer returned
    // here is never the one a holder carries; a test that needs the held item must read it from
    // the holder's list.
    ItemSub* Prototype(const std::string& name, Type type, int value) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        auto* item = go->AddComponent<ItemSub>();
        item->Name = name;
        item->itemType = type;
        item->value = value;
        go->SetActive(false);
        return item;
    }

    // The menu answered with row 1 and closed, as the choice panel does.
    void PickFirstRow() {
        // The choice is written before the waiting flag is cleared, because the menu acts on it in
        // the first frame that finds the waiting over.
        sm->ChoiceSentakusi = 1;
        sm->isWaitingSentaku = false;
        Frames(1);
    }

    ItemListManager* menu = nullptr;
};

// Actions 0, 1 and 2 open the menu for use, equip and give. Action 3 is refused and must leave the
// stored action, the waiting flag and the panel as they were.
TEST_F(ItemsTest, TheMenuOpensForUseEquipAndGiveOnlyAndNotWithoutItems) {
    ASSERT_TRUE(player->AddItem(Prototype("Juice", Type::Drink, 120)));
    struct Case {
        int action;
        bool opens;
        ItemListManager::ItemAction shown;
    };
    const Case cases[] = {{0, true, ItemListManager::ItemAction::Use},
                          {1, true, ItemListManager::ItemAction::Equip},
                          {2, true, ItemListManager::ItemAction::Give},
                          {3, false, ItemListManager::ItemAction::Use}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Put back to Use before each case, so that the refused action 3 can be seen to have
        // changed nothing.
        menu->itemAction = ItemListManager::ItemAction::Use;
        sm->isWaitingSentaku = false;
        menu->ShowCharacterItem(c.action);
        EXPECT_EQ(sm->isWaitingSentaku, c.opens);
        EXPECT_EQ(menu->itemAction, c.shown);
        EXPECT_EQ(sm->m_CanvasCommand->activeSelf(), c.opens);
        // Closed by hand for the next case; left open, it would make the refused action look as if
        // it had opened the panel.
        sm->m_CanvasCommand->SetActive(false);
    }
    // Equip only closes the menu: the item stays.
    menu->ShowCharacterItem(1);
    PickFirstRow();
    EXPECT_EQ(player->items.size(), 1u);
    EXPECT_FALSE(menu->gameObject().activeSelf());

    // With an empty list the menu does not start waiting for an answer and posts the message
    // entered in the fixture's constructor instead.
    player->items.clear();
    sm->isWaitingSentaku = false;
    menu->ShowCharacterItem(0);
    EXPECT_FALSE(sm->isWaitingSentaku);
    EXPECT_EQ(MessagesContaining("No items."), 1u);
}

// A snack of value 100 at hunger 50 adds 3 to the mood and takes 5 off the hunger; one of value 30
// at hunger 10 takes off 1 and leaves the mood alone. Drinks and keys change neither number here,
// but every kind leaves the item list.
TEST_F(ItemsTest, EatingChangesMoodAndHungerByValueAndHungerAndAKeyOnlyGoes) {
    struct Case {
        Type type;
        int value, hunger, mood, hungerAfter;
    };
    const Case cases[] = {{Type::Eat, 100, 50, 3, 45},
                          {Type::Eat, 30, 10, 0, 9},
                          {Type::Drink, 100, 50, 0, 50},
                          {Type::Key, 100, 50, 0, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // All cases share one player, so the list, mood, hunger and item in hand are set again
        // each time.
        player->items.clear();
        player->isMood = 0;
        player->Hungry = c.hunger;
        player->DeleteItem = nullptr;
        ASSERT_TRUE(player->AddItem(Prototype("Snack", c.type, c.value)));
        menu->ShowCharacterItem(0);
        PickFirstRow();
        EXPECT_EQ(player->isMood, c.mood);
        EXPECT_EQ(player->Hungry, c.hungerAfter);
        EXPECT_TRUE(player->items.empty());
        // Food and drink go to the hand until the eat or drink end; a key just goes.
        EXPECT_EQ(player->DeleteItem.get() != nullptr, c.type != Type::Key);
    }
}

// The answer stays at 1 throughout. A second reading would take row 1 again, which by then is B,
// so B still being held proves that the answer was used once.
TEST_F(ItemsTest, TheRowActsOncePerOpening) {
    ASSERT_TRUE(player->AddItem(Prototype("A", Type::Key, 1)));
    ASSERT_TRUE(player->AddItem(Prototype("B", Type::Key, 1)));
    menu->ShowCharacterItem(0);
    sm->ChoiceSentakusi = 1;
    Frames(3);  // still waiting: the answer is read once
    sm->isWaitingSentaku = false;
    Frames(2);
    ASSERT_EQ(player->items.size(), 1u);
    EXPECT_EQ(player->items[0]->Name, "B");
}

// Hunger matters for food and drink alone: at 7 the food is refused, at 8 the drink is taken,
// while the key is taken even at 0. In each case that is taken the mood rises by the value divided
// by 50, so 500 gives 10 and 5000 gives 100. A refused gift stays with the player and changes
// neither number.
TEST_F(ItemsTest, GiftsByKindValueAndTheReceiversHunger) {
    struct Case {
        const char* what;
        Type type;
        int value, hunger;
        bool taken;
        int like, mood;
    };
    const Case cases[] = {
        {"food of 100 at hunger 60", Type::Eat, 100, 60, true, 2, 2},
        {"full at hunger 7", Type::Eat, 100, 7, false, 0, 0},
        {"taken at hunger 8", Type::Drink, 100, 8, true, 2, 2},
        {"medicine always likes 1", Type::Medicine, 500, 60, true, 1, 10},
        {"a costly gift that is no food", Type::Key, 5000, 0, true, 52, 100},
        {"a land mine is unwanted", Type::LandMine, 100, 60, false, 0, 0},
    };
    player->GiveChara = engine::Ref<engine::GameObject>(&student->gameObject());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->items.clear();
        student->items.clear();
        // Likability and mood add up over gifts, so both go back to 0 and each row of the table
        // can be read by itself.
        student->Likability.assign(student->Likability.size(), 0);
        student->isMood = 0;
        student->Hungry = c.hunger;
        ASSERT_TRUE(player->AddItem(Prototype("Gift", c.type, c.value)));
        menu->ShowCharacterItem(2);
        PickFirstRow();
        EXPECT_EQ(player->items.size(), c.taken ? 0u : 1u);
        EXPECT_EQ(student->items.size(), c.taken ? 1u : 0u);
        EXPECT_EQ(student->Likability[kPlayerId], c.like);
        EXPECT_EQ(student->isMood, c.mood);
        EXPECT_EQ(player->GiveItem.get() != nullptr, c.taken);
        // Emptied so that a refused gift in the next case is not judged by the object of this one.
        player->GiveItem = nullptr;
    }
}

// A gift of this kind, value and hunger is accepted in the table above, so only the missing id
// makes the difference. The sum is checked before the player's share: 0 would mean a lost item and
// 2 a doubled one.
TEST_F(ItemsTest, AGiftToAReceiverWithoutAnIdLeavesExactlyOneItem) {
    student->ID = -1;
    student->Hungry = 60;
    player->GiveChara = engine::Ref<engine::GameObject>(&student->gameObject());
    ASSERT_TRUE(player->AddItem(Prototype("Gift", Type::Eat, 100)));
    menu->ShowCharacterItem(2);
    PickFirstRow();
    EXPECT_EQ(player->items.size() + student->items.size(), 1u);
    EXPECT_EQ(player->items.size(), 1u);
}

// ---- Pickups ----

class PickupTest : public ItemsTest {
protected:
    // The tests hand this collider straight to OnTriggerEnter, so no physics step is needed. 299
    // is one short of the price of 300 used below.
    PickupTest() {
        body = player->gameObject().AddComponent<engine::BoxCollider>();
        player->Money = 299;
    }

    // The name is more than a label: bags of one type are told apart by it. The type is given as a
    // plain number, as the pickup stores it.
    game::ItemGetTrigger* Pickup(const std::string& name, int type) {
        auto* trigger = engine_.CreateGameObject(name)->AddComponent<game::ItemGetTrigger>();
        trigger->itemType = type;
        return trigger;
    }

    engine::BoxCollider* body = nullptr;
};

// Money of 500 takes 299 to 799 and the object disappears. A price of 300 against 299 must leave
// the money, the object, Got and the item list untouched; with exactly 300 the purchase goes
// through and leaves 0.
TEST_F(PickupTest, MoneyIsAddedAndAPriceIsPaidOnlyWhenItCanBe) {
    game::ItemGetTrigger* money = Pickup("Money", game::ItemGetTrigger::kMoney);
    money->amount = 500;
    money->OnTriggerEnter(*body);
    EXPECT_EQ(player->Money, 799);
    EXPECT_FALSE(money->gameObject().activeSelf());

    player->Money = 299;
    game::ItemGetTrigger* priced = Pickup("Takoyaki", 4);
    // The price is the value of the ItemSub on the pickup's own object.
    priced->gameObject().AddComponent<ItemSub>()->value = 300;
    priced->OnTriggerEnter(*body);
    EXPECT_EQ(player->Money, 299);
    EXPECT_TRUE(priced->gameObject().activeSelf());
    EXPECT_FALSE(priced->Got);
    EXPECT_TRUE(player->items.empty());

    // The same pickup is tried again, which also shows that the refusal did not use it up.
    player->Money = 300;
    priced->OnTriggerEnter(*body);
    EXPECT_EQ(player->Money, 0);
    EXPECT_TRUE(priced->Got);
    ASSERT_EQ(player->items.size(), 1u);
    // Taken: walking into it again takes nothing more.
    priced->OnTriggerEnter(*body);
    EXPECT_EQ(player->items.size(), 1u);
}

// Both bags have the same type and differ only in name. The refused green one has to stay free to
// take, with the shoulder slot still empty.
TEST_F(PickupTest, OnlyTheBlueAndThePinkBagGoOnTheShoulder) {
    game::ItemGetTrigger* green = Pickup("SchoolBag_Green", game::ItemGetTrigger::kSchoolBag);
    green->OnTriggerEnter(*body);
    EXPECT_FALSE(green->Got);
    EXPECT_EQ(player->EquipSubItemShoulderR, game::CharacterStatus::kPropNone);

    game::ItemGetTrigger* pink = Pickup("SchoolBag_Pink", game::ItemGetTrigger::kSchoolBag);
    pink->OnTriggerEnter(*body);
    EXPECT_TRUE(pink->Got);
    EXPECT_EQ(player->EquipSubItemShoulderR, game::CharacterStatus::kPropKabanGirl);
    // The shoulder holds the pickup's own object, not a clone as with the items in the list.
    EXPECT_EQ(player->KabanObj.get(), &pink->gameObject());
}

TEST_F(PickupTest, ANonPlayerBodyTakesNothing) {
    game::ItemGetTrigger* money = Pickup("Money", game::ItemGetTrigger::kMoney);
    money->amount = 500;
    auto* other = student->gameObject().AddComponent<engine::BoxCollider>();
    // Read rather than assumed, since the fixture decides how much money the student starts with.
    const int before = student->Money;
    money->OnTriggerEnter(*other);
    EXPECT_FALSE(money->Got);
    EXPECT_EQ(student->Money, before);
}

// Four entries in turn: the player on foot, a car nobody drives, a driven car, and a driven car
// again. Only the third may reveal the money.
TEST_F(PickupTest, TheRoofRevealsItsMoneyOnceForACarDrivenIn) {
    engine::GameObject* hidden = engine_.CreateGameObject("MoneyRoof");
    hidden->SetActive(false);
    auto* reveal = engine_.CreateGameObject("RoofTrigger")->AddComponent<game::MoneyActiveTrigger>();
    reveal->MoneyObj = engine::Ref<engine::GameObject>(hidden);
    reveal->CarOnly = true;
    engine::GameObject* car = engine_.CreateGameObject("Car");
    car->setTag("Car");
    auto* carBody = car->AddComponent<engine::BoxCollider>();
    reveal->OnTriggerEnter(*body);  // the player on foot
    sm->DriveModeNow = false;
    reveal->OnTriggerEnter(*carBody);  // a car nobody drives
    EXPECT_FALSE(hidden->activeSelf());
    sm->DriveModeNow = true;
    reveal->OnTriggerEnter(*carBody);
    EXPECT_TRUE(hidden->activeSelf());
    // Hidden again by hand, because otherwise a second reveal could not be told from the first.
    hidden->SetActive(false);
    reveal->OnTriggerEnter(*carBody);
    EXPECT_FALSE(hidden->activeSelf());
    sm->DriveModeNow = false;
}

// The student's touch has to come first, while the object is still there to be taken; after the
// player's touch it is switched off and the count has already moved.
TEST_F(PickupTest, ACollectableCountsOnlyForThePlayer) {
    auto* scrubs = engine_.CreateGameObject("ScrubManager")->AddComponent<game::ScrubManager>();
    auto* collectable = engine_.CreateGameObject("Scrub")->AddComponent<game::GetTriggerCollection>();
    collectable->MakeParticleOnDestroy = false;
    collectable->OnTriggerEnter(*student->gameObject().AddComponent<engine::BoxCollider>());
    EXPECT_EQ(scrubs->CollectedScrub, 0);
    EXPECT_TRUE(collectable->gameObject().activeSelf());
    collectable->OnTriggerEnter(*body);
    EXPECT_EQ(scrubs->CollectedScrub, 1);
    EXPECT_FALSE(collectable->gameObject().activeSelf());
}

// ---- Money objects ----

class MoneySaveTest : public ItemsTest {
protected:
    // The main store is reached through a static call and so is shared by the tests. It is closed
    // before and after each one, since the first Load of the test on list lengths counts on
    // finding no stored flags.
    MoneySaveTest() {
        engine::SaveStore::CloseMain();
        manager = engine_.CreateGameObject("MoneyActiveManager")->AddComponent<game::MoneyActiveManager>();
        for (int i = 0; i < 4; ++i) manager->Moneys.emplace_back(engine_.CreateGameObject("Money" + std::to_string(i)));
        // Flag i belongs to object i, so both lists need the same length; 0 means not taken.
        manager->MoneyFlag.assign(4, 0);
    }
    ~MoneySaveTest() override { engine::SaveStore::CloseMain(); }

    // Whether each money object is switched on, in list order, so that a test can compare the
    // whole state at once.
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (const auto& m : manager->Moneys) out.push_back(m->activeSelf());
        return out;
    }

    game::MoneyActiveManager* manager = nullptr;
};

// Saving turns the hidden objects 0 and 2 into the flags 1, 0, 1, 0. Loading brings the flags
// back, and CheckMoneyVisible then hides the objects they mark.
TEST_F(MoneySaveTest, TheTakenMoneyStaysHiddenAfterALoad) {
    manager->Moneys[0]->SetActive(false);
    manager->Moneys[2]->SetActive(false);
    manager->Save();
    EXPECT_EQ(manager->MoneyFlag, (std::vector<uint8_t>{1, 0, 1, 0}));
    // Both the objects and the flags are undone first, so that the final state can only come from
    // the store.
    for (const auto& m : manager->Moneys) m->SetActive(true);
    manager->MoneyFlag.assign(4, 0);
    ASSERT_TRUE(manager->Load());
    manager->CheckMoneyVisible();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, true}));
}

// A stored list counts only if it is a list of flags as long as the four objects. Two entries,
// five entries and the plain number 77 all make Load return false, and the flags must still be
// zeros so that the check afterwards hides nothing.
TEST_F(MoneySaveTest, AStoredListOfAnotherLengthOrTypeOrNoneLeavesEveryObjectAsAuthored) {
    // Has to be the very key the manager reads for slot 0; with another one each Load would fail
    // for want of an entry, and the stored values would not be tested.
    const std::string key = "MoneyFlag" + game::SaveGameManager::SlotSuffix(0);
    EXPECT_FALSE(manager->Load());
    engine::SaveStore::Main().Save(key, std::vector<bool>{true, true});
    EXPECT_FALSE(manager->Load());
    engine::SaveStore::Main().Save(key, std::vector<bool>{true, true, true, true, true});
    EXPECT_FALSE(manager->Load());
    engine::SaveStore::Main().Save(key, 77);
    EXPECT_FALSE(manager->Load());
    EXPECT_EQ(manager->MoneyFlag, (std::vector<uint8_t>{0, 0, 0, 0}));
    manager->CheckMoneyVisible();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true}));
}

// ---- Hand poses ----

TEST_F(ItemsTest, HandPosesFollowGroupBodySexAndTheSelectedOutfit) {
    using Poses = game::ItemHandPoses;
    // Picks which entry of CharaClothNum counts as the selected outfit; the end of this test
    // changes entry 0.
    game::CanvasGameSettingManager::CharaNum = 0;
    ItemSub* drink = Prototype("Juice", Type::Drink, 120);
    ItemSub* takoyaki = Prototype("Takoyaki", Type::Eat, 300);
    ItemSub* onigiri = Prototype("Onigiri", Type::Eat, 100);
    // Food is grouped by its name, and this name belongs to no group.
    ItemSub* unknownFood = Prototype("Mystery", Type::Eat, 100);
    ItemSub* medicine = Prototype("Medicine", Type::Medicine, 100);
    game::CharacterStatus* girl = MakeCharacter("Girl", 30, false);
    girl->Sex = 1;
    // Nothing but the name sets this body apart as a cat butler.
    game::CharacterStatus* cat = MakeCharacter("nekoS_Butler", 31, false);

    // Find returns null when there is no entry, so the tests check the pointer before they read
    // most poses.
    auto pose = [](const ItemSub* item, const game::CharacterStatus* holder, int outfit) {
        return Poses::Find(*item, *holder, outfit);
    };
    const Poses::Pose* girlDrink = pose(drink, girl, 0);
    ASSERT_NE(girlDrink, nullptr);
    EXPECT_FLOAT_EQ(girlDrink->position.x, -0.1617f);
    EXPECT_FLOAT_EQ(girlDrink->rotation.z, -256);
    // The same girl eating takoyaki: the entry for every other body.
    const Poses::Pose* girlTakoyaki = pose(takoyaki, girl, 0);
    ASSERT_NE(girlTakoyaki, nullptr);
    EXPECT_FLOAT_EQ(girlTakoyaki->position.z, -0.186f);
    // A cat butler's drink whatever the outfit.
    for (int outfit : {0, 8, 15}) {
        // The loop includes outfit 8, for which the girl has no drink pose, and expects one
        // position for all three outfits.
        const Poses::Pose* catDrink = pose(drink, cat, outfit);
        ASSERT_NE(catDrink, nullptr);
        EXPECT_FLOAT_EQ(catDrink->position.x, -0.1759365f);
    }
    // No entry: girl outfit 8, food of no group.
    EXPECT_EQ(pose(drink, girl, 8), nullptr);
    EXPECT_EQ(pose(unknownFood, girl, 0), nullptr);
    // Medicine does have a pose at outfit 8, so the missing entry for the drink belongs to the
    // drink and not to the outfit as a whole.
    EXPECT_FLOAT_EQ(pose(medicine, girl, 8)->rotation.x, 105.17f);

    // The menu poses with the selected playable body's outfit, whoever holds the item: an NPC boy
    // eating an onigiri gets the boy entry of outfit 3 while outfit 3 is selected, none for 1.
    onigiri->transform().setLocalPosition(engine::Vec3(9, 9, 9));
    game::CanvasGameSettingManager::CharaClothNum[0] = 1;
    // Outfit 1 has no entry, so the item has to keep its place. The 9 set above is a marker that
    // tells an untouched item from a posed one.
    menu->GetItemHandPosition(onigiri, student);
    EXPECT_FLOAT_EQ(onigiri->transform().localPosition().x, 9);
    game::CanvasGameSettingManager::CharaClothNum[0] = 3;
    menu->GetItemHandPosition(onigiri, student);
    EXPECT_NE(onigiri->transform().localPosition().x, 9);
    // The outfit table is static and outlives this test, so the entry goes back to 0.
    game::CanvasGameSettingManager::CharaClothNum[0] = 0;
}

// ---- Faces ----

class FaceTest : public StatusFixture {
protected:
    // The smile's end is measured in seconds of game time, so the tests need the time scale at 1.
    FaceTest() { engine::Time::setTimeScale(1); }

    engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        go->transform().SetParent(&parent->transform(), false);
        return go;
    }
    // A shape's index is its place in the list given here. The expected ShapeKey numbers and the
    // weights read by index in the tests follow from that order.
    engine::SkinnedMeshRenderer* Renderer(engine::GameObject* go, std::vector<std::string> shapes) {
        auto* r = go->AddComponent<engine::SkinnedMeshRenderer>();
        engine::Mesh mesh;
        mesh.name = go->name();
        mesh.blendShapeNames = std::move(shapes);
        r->setSharedMesh(mesh);
        return r;
    }
    // A character with an Animator whose Head bone names the child made here; the search for a
    // mob's face starts from that child. GetShape is left to the tests, because the face has to be
    // attached first.
    game::CharacterStatus* Body(const std::string& name) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        auto* animator = go->AddComponent<engine::Animator>();
        animator->bones = {{engine::HumanBodyBones::Head, "Head"}};
        Child(go, "Head");
        return go->AddComponent<game::CharacterStatus>();
    }
};

// In a mesh named "kao", "smile eyes" counts as the eye smile and "EyeOpen" as the wide-open eyes.
// A shape the mesh lacks gets -1, not 0, since 0 is the valid index of the first shape.
TEST_F(FaceTest, AKaoFaceFindsItsShapesByTheirOtherNames) {
    game::CharacterStatus* s = Body("Boy");
    Renderer(Child(Child(&s->gameObject(), "Mesh"), "kao"), {"EyeClose", "smile eyes", "EyeOpen"});
    s->GetShape();
    EXPECT_EQ(s->ShapeKey_EyeSmile, 1);
    EXPECT_EQ(s->ShapeKey_EyeBigOpen, 2);
    EXPECT_EQ(s->ShapeKey_EyeClose, 0);
    EXPECT_EQ(s->ShapeKey_MouthSmile, -1);
}

// The face lies two levels below the head and the pupils sit in a mesh of their own. EyeSmall is
// therefore an index into the pupil mesh, 1 here, and must not be used on the face.
TEST_F(FaceTest, AMobHeadFindsItsFaceAndPupilsUnderTheHead) {
    game::CharacterStatus* s = Body("MobGirl");
    engine::GameObject* head = s->transform().Find("Head") ? &s->transform().Find("Head")->gameObject() : nullptr;
    ASSERT_NE(head, nullptr);
    engine::SkinnedMeshRenderer* face = Renderer(Child(Child(head, "MobGirlFace"), "face"), {"MouthSmile"});
    engine::SkinnedMeshRenderer* pupil = Renderer(Child(Child(head, "eyes"), "pupil"), {"EyeBig", "EyeSmall"});
    s->GetShape();
    EXPECT_EQ(s->m_SkinnedMeshRendererFace.get(), face);
    EXPECT_EQ(s->m_SkinnedMeshRendererEyes.get(), pupil);
    EXPECT_EQ(s->ShapeKey_MouthSmile, 0);
    EXPECT_EQ(s->ShapeKey_EyeSmall, 1);
}

// The eyes are 40 closed, so the smile gets only the remaining 60 and the two weights together
// stay at 100, while the mouth smiles in full. Afterwards the mouth smile returns to 0 and the
// closed mouth to 100, and the eyes keep their 40.
TEST_F(FaceTest, ASmileOverHalfClosedEyesAndTheNeutralFaceAfterIt) {
    struct Case {
        bool browAnger;
        float eyeSmileAfterReset;
    };
    // The smile's resting weight is the eyes' closure; without a brow-anger shape it stays at 0.
    for (const Case c : {Case{true, 40}, Case{false, 0}}) {
        SCOPED_TRACE(c.browAnger);
        game::CharacterStatus* s = Body("Girl");
        std::vector<std::string> shapes = {"EyeSmile", "EyeClose", "MouthSmile", "MouthClose"};
        if (c.browAnger) shapes.push_back("EyeBrowAnger");
        engine::SkinnedMeshRenderer* face = Renderer(Child(Child(&s->gameObject(), "Mesh"), "face"), shapes);
        // Set before GetShape and the first frame, because this closure becomes part of the face
        // the smile later returns to.
        face->SetBlendShapeWeight(1, 40);
        s->GetShape();
        Frames(1);  // the resting weights are taken before the first frame
        s->SetShapeSmile(3);
        EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(0), 60);
        EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(2), 100);
        Frames(170);  // 2.8 s: still smiling
        EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(0), 60);
        // Together with the 170 frames before, this makes 190, or a little under 3.2 s at 60
        // frames a second, just past the 3 s asked for.
        Frames(20);
        EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(0), c.eyeSmileAfterReset);
        EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(1), 40);
        EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(2), 0);
        EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(3), 100);
    }
}

}  // namespace
}  // namespace character_test

namespace character_test {
namespace {

// ---- The sushi bar's reactions ----

class SushiTest : public StatusFixture {
protected:
    // The maximum of 300 leaves room above the starting 100, so that the largest plate, which
    // heals 100, is not cut short.
    SushiTest() {
        health = student->GetComponent<game::PlayerRig::Health>();
        health->m_MaxHealth = 300;
        health->m_CurrentHealth = 100;
    }
    game::PlayerRig::Health* health = nullptr;
};

// The plate's effect comes when the eating animation calls OnAnimeEat, so the test makes that call
// itself. The three kinds heal 100, 80 and 60 and raise the mood by 10, 6 and 3.
TEST_F(SushiTest, APlateHealsAndPleasesByItsKind) {
    using Kind = game::SusiEatTrigger::Type;
    struct Case {
        Kind kind;
        float healed;
        int mood;
    };
    for (const Case c : {Case{Kind::Tokujou, 100, 10}, Case{Kind::Jou, 80, 6}, Case{Kind::Nami, 60, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Health and mood go back to their start, since the same student eats all three plates.
        health->m_CurrentHealth = 100;
        student->isMood = 0;
        student->Event_EatType = c.kind;
        student->OnAnimeEat();
        EXPECT_FLOAT_EQ(health->m_CurrentHealth, 100 + c.healed);
        EXPECT_EQ(student->isMood, c.mood);
    }
}

// One counter runs through both animations: three head-butts take it to 3 and the desk hits carry
// on from there. The sixth hit sets it back to 0, heals 10 and lowers the mood by 3.
TEST_F(SushiTest, WasabiCountsThreeHeadButtsThenBangsTheDeskToTheSixthHit) {
    student->Event_EatType = game::SusiEatTrigger::Type::WasabiYamamori;
    student->OnAnimeEat();  // the head-butts begin: nothing healed yet
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, 100);
    for (int i = 0; i < 3; ++i) student->OnAnimeAttackEffect_HeadButt();
    EXPECT_EQ(student->Event_SusiyaZutuki, 3);
    student->OnAnimeAttackEffect_TukueBanban();
    student->OnAnimeAttackEffect_TukueBanban();
    // Five hits so far, and the mood must not have moved yet: the effect comes all at once with
    // the sixth.
    EXPECT_EQ(student->isMood, 0);
    student->OnAnimeAttackEffect_TukueBanban();
    EXPECT_EQ(student->Event_SusiyaZutuki, 0);
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, 110);
    EXPECT_EQ(student->isMood, -3);
}

}  // namespace
}  // namespace character_test
