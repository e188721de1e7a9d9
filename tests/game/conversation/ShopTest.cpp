// The shop list: a row per good with ammunition the player cannot load left out in its place, a pick
// that buys the good of its row once, the refusals that pay nothing, and the shop building that turns
// its clerks on whoever damages it, once per switching on.
#include <gtest/gtest.h>

#include "TalkFixture.h"
#include "game/character/ItemSub.h"
#include "game/conversation/ShopDestroyTrigger.h"
#include "game/conversation/ShoppingSentakuManager.h"
#include "game/core/SaveGameManager.h"

namespace {

using Type = game::ItemSub::Type;

// Sets up a shop panel with four row buttons and four goods, and buys by opening the list, writing
// the row number as the answer and running one frame. The position of a good in the goods vector
// fixes its row, so row 1 is goods[0], and a good that is not offered leaves an empty row rather
// than moving the others up. A purchase closes the shop in its own frame, a refusal one frame
// later. The last test leaves the list aside and damages a shop building, whose enabled state
// decides whether it still reacts.
class ShopTest : public TalkFixture {
protected:
    ShopTest() {
        engine::GameObject* panel = engine_.CreateGameObject("CanvasShop");
        auto* rows = panel->AddComponent<game::SentakusiCommandManager>();
        // Buttons are numbered from 1 because an answer of 0 means that the list closed without a
        // pick.
        for (int i = 1; i <= 4; ++i)
            rows->Sentakusi.emplace_back(
                MakeButton(panel, "Row" + std::to_string(i), i)->GetComponent<engine::Button>());
        shop = panel->AddComponent<game::ShoppingSentakuManager>();
        save = engine_.CreateGameObject("SaveGameManager")->AddComponent<game::SaveGameManager>();
        // The order matters: tests buy by row number, with the juice in row 1, the pistol rounds
        // in 2, the rice ball in 3 and the charm in 4.
        goods = {Good("Juice", "Juice", Type::Drink, 120),
                 Good("Bullet_Pistol", "PistolBullet", Type::PistolBullet, 300),
                 Good("RiceBall", "RiceBall", Type::Eat, 150), Good("Charm_Lucky", "Charm", Type::Charm, 1000)};
        Frame();
    }
    // The object name and the item name are separate, and a row shows the item name: the object
    // Bullet_Pistol is listed as PistolBullet. The good is left inactive and serves only as an
    // entry for the list.
    engine::Ref<game::ItemSub> Good(const std::string& object, const std::string& name, Type type, int price) {
        engine::GameObject* go = engine_.CreateGameObject(object);
        auto* good = go->AddComponent<game::ItemSub>();
        good->Name = name;
        good->itemType = type;
        good->value = price;
        good->Amount = 1;
        go->SetActive(false);
        return good;
    }
    // The row is written after the opening, since a newly opened list starts out unanswered. This
    // skips the buttons, so the frame that follows is what acts on the pick.
    void Buy(int row) {
        shop->UpdateSentakusiCanvas(goods);
        sm->ChoiceSentakusi = row;
        Frame();
    }

    game::ShoppingSentakuManager* shop = nullptr;
    game::SaveGameManager* save = nullptr;
    std::vector<engine::Ref<game::ItemSub>> goods;
};

TEST_F(ShopTest, AmmunitionForAWeaponNotCarriedLeavesItsRowEmptyAndTheRowsKeepTheirGoods) {
    // The player is none of the playable characters: it carries nothing, and no array is read past its end.
    std::vector<std::string> rows;
    // Setting the goods directly lets BuildRows be checked without opening a list or stopping
    // time.
    shop->itemsub = goods;
    shop->BuildRows(rows);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "Juice ￥120");
    // The empty string holds the place of the rounds. If the row were dropped, the rice ball would
    // become row 2 and a pick of 3 would buy something else.
    EXPECT_EQ(rows[1], "");
    EXPECT_EQ(rows[2], "RiceBall ￥150");

    // The player becomes character 0, which is the index its pistol is recorded under in
    // EquipPistol.
    sm->ChangeCharacter = {player};
    save->EquipPistol[0] = true;
    shop->BuildRows(rows);
    EXPECT_EQ(rows[1], "PistolBullet ￥300") << "a player carrying a pistol sees its rounds";

    playerStatus->Money = 150;
    Buy(3);
    EXPECT_EQ(playerStatus->Money, 0) << "exact money buys the third good";
    ASSERT_EQ(playerStatus->items.size(), 1u);
    EXPECT_EQ(playerStatus->items[0]->Name, "RiceBall");
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_FALSE(sm->isWaitingSentaku);
}

TEST_F(ShopTest, RefusalsPayNothing) {
    // The juice costs 120, so this is one short.
    playerStatus->Money = 119;
    Buy(1);
    EXPECT_EQ(playerStatus->Money, 119);
    EXPECT_TRUE(playerStatus->items.empty());
    EXPECT_TRUE(shop->gameObject().activeSelf()) << "a refused pick closes on the next frame";
    Frame();
    EXPECT_FALSE(shop->gameObject().activeSelf());

    playerStatus->Money = 100000;
    // Ten purchases fill the item box and cost 1200, leaving 98800. The eleventh must leave both
    // the count and the money alone.
    for (int i = 0; i < 10; ++i) Buy(1);
    EXPECT_EQ(playerStatus->Money, 100000 - 10 * 120);
    Buy(1);
    EXPECT_EQ(playerStatus->items.size(), 10u);
    EXPECT_EQ(playerStatus->Money, 100000 - 10 * 120) << "a full item box pays nothing";

    goods[0]->gameObject().setName("Cafe_Coffee");
    Buy(1);
    EXPECT_EQ(playerStatus->Money, 100000 - 10 * 120) << "no seat, nothing served, nothing paid";
    EXPECT_EQ(sm->ChoiceSentakusi, 0);
}

TEST_F(ShopTest, AListAbandonedByARespawnBuysNothing) {
    playerStatus->Money = 1000;
    shop->UpdateSentakusiCanvas(goods);
    // Cancelling answers the list with 0, which matches no row. The next frame then closes the
    // shop and gives the controls back without a purchase.
    sm->CancelSentakusi();
    Frame();
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_EQ(playerStatus->Money, 1000);
    EXPECT_TRUE(controls->activeSelf());
}

TEST_F(ShopTest, ACharmMatchingNoCharmNameTakesTheMoneyAndStartsNothing) {
    playerStatus->Money = 1000;
    Buy(4);
    EXPECT_EQ(playerStatus->Money, 0);
    EXPECT_FALSE(playerStatus->TimeCharmON);
}

TEST_F(ShopTest, OnlyAmmunitionNobodyCanLoadOpensNoListAndLetsTimeRun) {
    // For a player without a pistol the only row would be empty. Opening such a list would stop
    // time with nothing to pick.
    shop->UpdateSentakusiCanvas({goods[1]});
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_FALSE(sm->isWaitingSentaku);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(ShopTest, DamagingTheShopTurnsItsClerksOnTheAttackerOncePerSwitchingOn) {
    auto* building = engine_.CreateGameObject("Store")->AddComponent<game::ShopDestroyTrigger>();
    building->Clerk = {partner};
    Frame();
    building->Damage(10, {}, {}, 0, nullptr, nullptr);
    EXPECT_FALSE(building->enabled()) << "an attacker without a record still uses up the reaction";
    EXPECT_EQ(PartnerLike(), 0);

    // The first hit switched the component off, so it has to be switched on again before it can
    // react to the player.
    building->setEnabled(true);
    building->Damage(10, {}, {}, 0, player, nullptr);
    // The second hit finds the reaction used up: the liking ends at -100, not -200.
    building->Damage(10, {}, {}, 0, player, nullptr);
    EXPECT_EQ(PartnerLike(), -100);
    EXPECT_EQ(partner->GetComponent<game::CharacterAI>()->GetAttacker(), player);
    EXPECT_TRUE(sm->HumanConveniRunaway);
    EXPECT_FLOAT_EQ(building->m_CurrentHealth, building->m_MaxHealth) << "the building loses nothing";
}

}  // namespace
