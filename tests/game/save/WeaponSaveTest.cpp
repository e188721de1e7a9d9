// The weapons each playable body owns: what the inventory holds becomes the counts, the save writes
// the played body's, a load gives them back exactly (0 included, never doubled), the weapon-shop
// clerk follows the firearms, and bad body numbers and stored counts change nothing.
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "game/character/WeaponManager.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/MeleeWeapon.h"
#include "game/character/rig/ShootableWeapon.h"
#include "game/save/SaveWorldFixture.h"

namespace save_test {
namespace {

using game::PlayerRig::Inventory;

// Arms the base fixture's world and follows weapon counts from a body's inventory into the save
// service, on to the store and back. A count of -1 means not owned, 0 means owned without rounds,
// and a higher number is the rounds of a firearm, loaded and spare together. The base constructor
// has already built an unarmed world, so the constructor here only adds to it. Restart throws that
// world away, so Arm has to run again after it and before the delayed hand-over.
class WeaponSaveTest : public SaveWorldFixture {
protected:
    WeaponSaveTest() { Arm(); }

    // Each playable body gets the six weapons in hand and an inventory; the world its weapon registry
    // and a weapon-shop clerk.
    void Arm() {
        Obj("WeaponManager")->AddComponent<game::WeaponManager>();
        for (const auto& ref : world->ChangeCharacter) {
            engine::GameObject* body = ref.get();
            for (auto [type, ammo] :
                 {std::pair{"Pistol", "PistolBullet"}, std::pair{"AssaultRifle", "AssaultRifleBullet"},
                  std::pair{"Shotgun", "ShotgunBullet"}, std::pair{"SniperRifle", "SniperRifleBullet"},
                  std::pair{"RocketLauncher", "RocketLauncherBullet"}}) {
                engine::GameObject* w = Obj(type);
                // The weapons hang under their body before the Inventory is added below, so all
                // six are already there when it is created.
                w->transform().SetParent(&body->transform(), false);
                auto* gun = w->AddComponent<game::PlayerRig::ShootableWeapon>();
                gun->m_ItemType = type;
                gun->m_ConsumableItemType = ammo;
                gun->m_ClipSize = 6;
            }
            engine::GameObject* k = Obj("Katana");
            k->transform().SetParent(&body->transform(), false);
            k->AddComponent<game::PlayerRig::MeleeWeapon>()->m_ItemType = "Katana";
            body->AddComponent<Inventory>();
        }
        world->m_CharaNum = 0;  // the played body is body 0
        while (roster->Clerks.size() < 5) roster->Clerks.push_back({});
        // The base fixture fills clerk slot 0 alone, so the loop above pads the list with empty
        // references until index 4 exists.
        roster->Clerks[4] = Ref(Obj("WeaponClerk"));
    }
    // The pointer belongs to the current engine, so it must be fetched again after a restart.
    Inventory* Inv(int body) { return world->ChangeCharacter[static_cast<size_t>(body)]->GetComponent<Inventory>(); }
    // The two calls cover both values of the flag that splits the rounds, so a test need not care
    // how a load divides them.
    int Rounds(int body, const std::string& weapon) {
        return Inv(body)->GetRounds(weapon, true) + Inv(body)->GetRounds(weapon, false);
    }
    void RestartArmed(bool load) {
        Restart(load);
        Arm();
        engine_->StepFrames(80);  // the hand-over comes 1 s after the start
    }
};

// The four states differ on purpose: an empty pistol (0), a loaded shotgun (7), a katana (1) and a
// rifle never picked up (-1). Mixing up 0 and -1 would lose the pistol.
TEST_F(WeaponSaveTest, ACountComesBackExactlyAfterALoadZeroIncludedNeverDoubled) {
    Inventory* boy = Inv(0);
    boy->PickupItem("Pistol", 0, false, true);  // owned, no rounds
    boy->PickupItem("Shotgun", 0, false, true);
    boy->PickupItem("ShotgunBullet", 7, false, true);
    boy->PickupItem("Katana", 1, false, true);
    // The split changes but the total does not: 2 + 5 is still the 7 picked up above.
    boy->SetItemCount("ShotgunBullet", 2, 5);  // two in the magazine, five spare
    SaveNow();
    EXPECT_EQ(save->HasPistol[0], 0);
    EXPECT_EQ(save->HasShotGun[0], 7);
    EXPECT_EQ(save->HasKatana[0], 1);
    EXPECT_EQ(save->HasSniperRifle[0], -1);
    EXPECT_TRUE(save->EquipShotGun[0]);

    RestartArmed(true);
    EXPECT_EQ(save->HasPistol[0], 0);
    EXPECT_EQ(save->HasShotGun[0], 7);
    EXPECT_EQ(save->HasKatana[0], 1);
    EXPECT_EQ(save->HasAssaultRifle[0], -1);
    EXPECT_EQ(Inv(0)->GetItemCount("Pistol"), 1) << "the empty pistol is owned again";
    EXPECT_EQ(Rounds(0, "Pistol"), 0);
    EXPECT_EQ(Rounds(0, "Shotgun"), 7);
    EXPECT_EQ(Inv(0)->GetItemCount("Katana"), 1);
    EXPECT_EQ(Inv(0)->GetItemCount("AssaultRifle"), -1);
    EXPECT_TRUE(roster->isVisibleWeaponShop()) << "an empty pistol still opens the shop";

    // A load that added to a count instead of setting it would show up here as 14.
    SaveNow();  // and once more: the counts stay, not doubled
    RestartArmed(true);
    EXPECT_EQ(save->HasShotGun[0], 7);
    EXPECT_EQ(Rounds(0, "Shotgun"), 7);
}

// Body 0 owns no pistol, yet its key is expected, so a weapon that is not owned is written as
// well.
TEST_F(WeaponSaveTest, OnlyThePlayedBodysWeaponsAreWritten) {
    Inv(1)->PickupItem("Pistol", 0, false, true);
    Inv(1)->PickupItem("PistolBullet", 4, false, true);
    SaveNow();
    EXPECT_TRUE(engine::SaveStore::Main().Exists("HasPistol_Chara0_Slot0"));
    EXPECT_FALSE(engine::SaveStore::Main().Exists("HasPistol_Chara1_Slot0"));
    EXPECT_EQ(save->HasPistol[1], -1) << "body 1 is not played, its inventory is not read";
}

TEST_F(WeaponSaveTest, TheKatanaAloneLeavesTheWeaponShopClerkHidden) {
    save->HasKatana[3] = 1;
    EXPECT_FALSE(save->CheckWeaponShop());
    EXPECT_FALSE(roster->WeaponShopCheck());
    EXPECT_FALSE(roster->isVisibleWeaponShop());
    // A count of 0 is enough, and slot 4 lies beyond the two bodies in this world, so the check is
    // not limited to those.
    save->HasRocketLauncher[4] = 0;
    EXPECT_TRUE(roster->WeaponShopCheck());
    EXPECT_TRUE(roster->isVisibleWeaponShop());
}

// Each of the four calls gets a number outside the playable bodies and must log one warning, hence
// 4.
TEST_F(WeaponSaveTest, BadBodyNumbersAndStoredCountsChangeNothing) {
    engine::Log::ClearRecent();
    save->CheckHasWeapon(Inv(0), 5);
    save->SaveHasWeapon(Inv(0), -1);
    save->LoadHasWeapon(5);
    save->WeaponReflect(7);
    size_t warnings = 0;
    for (const auto& e : engine::Log::Recent())
        if (e.level == engine::LogLevel::Warning && e.text.find("not a playable body") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 4u);
    EXPECT_FALSE(engine::SaveStore::Main().Exists("HasPistol_Chara-1_Slot0"));

    // Two bad values and one good one go straight into the store. The katana shows that refusing a
    // value does not stop the rest from loading.
    ASSERT_EQ(engine::SaveStore::Main().Save("HasPistol_Chara0_Slot0", int32_t{-3}), engine::StoreStatus::Ok);
    ASSERT_EQ(engine::SaveStore::Main().Save("HasShotGun_Chara0_Slot0", std::string("many")), engine::StoreStatus::Ok);
    ASSERT_EQ(engine::SaveStore::Main().Save("HasKatana_Chara0_Slot0", int32_t{1}), engine::StoreStatus::Ok);
    save->LoadHasWeapon(0);
    EXPECT_EQ(save->HasPistol[0], -1) << "a count below -1 is left out";
    EXPECT_EQ(save->HasShotGun[0], -1) << "a value of another type is left out";
    EXPECT_EQ(save->HasKatana[0], 1);
    // No frame has run since LoadHasWeapon, so that call itself passes the count on to the
    // inventory.
    EXPECT_EQ(Inv(0)->GetItemCount("Katana"), 1);
}

TEST_F(WeaponSaveTest, ANewGameGivesThePlayedBodyTheWeaponsInMemoryOneSecondLater) {
    // RestartArmed would not do here, because its 80 frames would pass the hand-over before the
    // count is set.
    Restart(false);
    Arm();
    save->HasSniperRifle[0] = 3;
    engine_->StepFrames(10);
    EXPECT_EQ(Inv(0)->GetItemCount("SniperRifle"), -1) << "not yet";
    engine_->StepFrames(80);
    EXPECT_EQ(Rounds(0, "SniperRifle"), 3);
}

}  // namespace
}  // namespace save_test
