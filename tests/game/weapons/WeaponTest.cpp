// The weapons in the hands of rigged bodies: the punch and the kick with their strength and
// friendly-fire rules, the lock-on of the reach list, the firearms' rounds and reload, the rocket's
// blast, the pickups' amounts, and the kick state's end marker.
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/character/CharacterStatus.h"
#include "game/character/EnemyHitTrigger.h"
#include "game/character/KickAttackHitCollider.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/ItemHandler.h"
#include "game/character/rig/MeleeWeapon.h"
#include "game/character/rig/ShootableWeapon.h"
#include "game/core/SaveGameManager.h"
#include "game/rig/RigFixture.h"
#include "game/world/ParticleManager.h"

namespace weapontest {
namespace {

using namespace rigtest;
using game::CharacterStatus;
using game::EnemyHitTrigger;
using game::ParticleManager;
using game::PlayerRig::Health;
using game::PlayerRig::Inventory;
using game::PlayerRig::Item;
using game::PlayerRig::ItemHandler;
using game::PlayerRig::MeleeWeapon;
using game::PlayerRig::ShootableWeapon;

// Lets a rigged player punch, kick, shoot and pick things up, and reads the outcome from health,
// round counts, effect counters and the reach list. SetUp builds the managers and the player and
// keeps pointers to the player's parts for all tests. Target places a body, Punch sends the
// primary item in hand through the item handler, and HealthOf reads what is left. Some tests skip
// the item handler and call the hit methods or the reach list directly, to choose the exact order
// of contacts.
class WeaponTest : public RigTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because everything below is created on its engine and with
        // its helpers.
        RigTest::SetUp();
        save = engine_.CreateGameObject("SaveGameManager")->AddComponent<game::SaveGameManager>();
        GameObject* effects = engine_.CreateGameObject("ParticleManager");
        particles = effects->AddComponent<ParticleManager>();
        GameObject* spark = engine_.CreateGameObject("SparkSmoke1");
        // The spark object is only a template for the particle manager, so it stays inactive and
        // does not show in the scene itself.
        spark->SetActive(false);
        particles->SparkSmoke1 = Ref<GameObject>(spark);
        player = Player({0, 0.05f, 0});
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // pointers without checking them again.
        ASSERT_TRUE(player);
        status = player->gameObject().GetComponent<CharacterStatus>();
        inventory = player->gameObject().GetComponent<Inventory>();
        handler = player->gameObject().GetComponent<ItemHandler>();
        reach = player->gameObject().GetComponentInChildren<EnemyHitTrigger>();
        fists = player->gameObject().GetComponentInChildren<MeleeWeapon>();
        ASSERT_TRUE(status && inventory && handler && reach && fists);
        Steps(2);
    }

    // An NPC body at a place, tagged as the test needs.
    RigidbodyCharacterController* Target(const Vec3& at, const std::string& tag) {
        RigidbodyCharacterController* npc = Npc(at);
        npc->gameObject().setTag(tag);
        return npc;
    }
    static float HealthOf(const RigidbodyCharacterController* c) {
        // The body must carry a Health component; the pointer is used without a check.
        return c->gameObject().GetComponent<Health>()->m_CurrentHealth;
    }
    // Uses the item in hand, as long after the last use as its rate asks.
    bool Punch() {
        // A last use far in the past takes the item's rate out of play, so a refused Punch has
        // another cause, such as an empty magazine. With nothing in hand the stamp is skipped and
        // the handler alone decides.
        if (Item* item = inventory->GetCurrentItem(Item::ItemKind::Primary)) item->m_LastUseTime = -1e9;
        return handler->TryUseItem(Item::ItemKind::Primary);
    }

    // These point to components that live on the engine's objects, so the fixture must not delete
    // them. SetUp fills them anew for each test.
    game::SaveGameManager* save = nullptr;
    ParticleManager* particles = nullptr;
    RigidbodyCharacterController* player = nullptr;
    CharacterStatus* status = nullptr;
    Inventory* inventory = nullptr;
    ItemHandler* handler = nullptr;
    EnemyHitTrigger* reach = nullptr;
    MeleeWeapon* fists = nullptr;
};

TEST_F(WeaponTest, ThePunchDealsTheFistsDamageAndAThirdOfTheArmsFriendlyFireOffSkipsItsEffects) {
    ASSERT_EQ(inventory->m_CurrentPrimary, "Fist") << "the fists are in hand from the start";
    EXPECT_EQ(status->m_MeleeWeapon.get(), &fists->gameObject()) << "the fists register with the record";
    // A strength of 6 adds 6 / 3 = 2 to the fists' 5, so a punch that counts takes 7 and leaves
    // 93.
    status->ArmStrength = 6;
    struct Case {
        const char* tag;
        bool friendlyFire;
        bool effects;
    };
    // Only the pair of \"Character 1\" and no friendly fire loses the hit; the last row shows that
    // the setting does not protect other tags.
    const Case cases[] = {{"Character 2", true, true},
                          {"Character 1", true, true},
                          {"Character 1", false, false},
                          {"Character 2", false, true}};
    // Player and target move on by 6 each round and stay 1.1 apart: the second round has them at
    // 0.05 height with z at 6 and 7.1.
    float z = 1.1f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.friendlyFire ? " with" : " without") + " friendly fire");
        player->transform().setPosition({0, 0.05f, z - 1.1f});
        RigidbodyCharacterController* npc = Target({0, 0.05f, z}, c.tag);
        z += 6;
        Steps(1);
        save->FriendlyFire = c.friendlyFire;
        fists->m_DamageEvent = "OnPunched";
        int events = 0;
        // The event is registered on this round's body, so each new target needs its own handler.
        // The handler writes to the local counter by reference, and the body is destroyed before
        // that counter goes out of scope.
        game::PlayerRig::EventHandler::RegisterEvent<float, Vec3, Vec3, GameObject*>(
            &npc->gameObject(), "OnPunched",
            std::function<void(const float&, const Vec3&, const Vec3&, GameObject* const&)>(
                [&](const float&, const Vec3&, const Vec3&, GameObject* const&) { ++events; }));
        // The effect counter runs on over all rounds, so only its growth tells about this punch.
        const int effectsBefore = fists->m_HitEffects;
        // The swing itself succeeds in all four cases, even where its hit is thrown away.
        ASSERT_TRUE(Punch());
        EXPECT_FLOAT_EQ(HealthOf(npc), c.effects ? 100 - (5 + 6.0f / 3) : 100)
            << "with friendly fire off the player's punch on Character 1 ends there";
        EXPECT_EQ(events, c.effects ? 1 : 0);
        EXPECT_EQ(fists->m_HitEffects - effectsBefore, c.effects ? 1 : 0);
        // The old body goes and a step passes before the next round, so it cannot take part in the
        // next punch.
        engine::Destroy(&npc->gameObject());
        Steps(1);
    }
}

TEST_F(WeaponTest, AKickCountsOnlyAfterTheKickVolumeHitAndUsesTheLegs) {
    // Arms and legs differ so that the damage tells which was used: the arms would give 5 + 3 / 3
    // = 6, the legs give 5 + 9 / 3 = 8.
    status->ArmStrength = 3;
    status->LegStrength = 9;
    RigidbodyCharacterController* npc = Target({0, 0.05f, 1.1f}, "Character 2");
    Steps(1);
    auto* capsule = npc->gameObject().GetComponent<engine::CapsuleCollider>();
    auto* leg = player->gameObject().GetComponentInChildren<game::KickAttackHitCollider>(true);
    ASSERT_TRUE(leg);
    EXPECT_EQ(status->KickColliderR.get(), leg->gameObject().GetComponent<engine::CapsuleCollider>());
    // This opens the kick; until OnKickAttackEnd a contact of the fists has to wait for the leg's
    // hit.
    status->OnKickAttackStart();
    fists->HitboxCollision(*capsule, capsule->bounds().center, {0, 0, -1});
    EXPECT_FLOAT_EQ(HealthOf(npc), 100) << "the fists alone do not land while the kick has not hit";
    leg->Hit(*player->gameObject().GetComponent<engine::CapsuleCollider>());
    EXPECT_FALSE(status->isKickHit) << "the kicker's own body is no hit";
    // The leg's hit brings the damage without another call to the fists: health falls from 100 to
    // 92.
    leg->Hit(*capsule);
    EXPECT_FLOAT_EQ(HealthOf(npc), 100 - (5 + 9.0f / 3));
    EXPECT_FALSE(status->isKickHit) << "the hit is spent";
    status->OnKickAttackEnd();
    // The leg touches the same body again, but the kick is over, so health stays at 92 and does
    // not fall to 84.
    leg->Hit(*capsule);
    EXPECT_FLOAT_EQ(HealthOf(npc), 100 - (5 + 9.0f / 3)) << "after the kick the leg hits nothing";
}

TEST_F(WeaponTest, TheLockOnTurnsStepsInOrDropsTheTargetBySquaredDistance) {
    struct Case {
        float squared;
        bool swings;
        bool steps;
    };
    // The squares stand for distances of about 1.58, 1.87 and 1.97. The first is near enough to
    // swing at once, the second needs a step in, and the third is out of reach.
    for (const Case& c : {Case{2.5f, true, false}, Case{3.5f, true, true}, Case{3.9f, false, false}}) {
        SCOPED_TRACE(c.squared);
        player->transform().setPosition({0, 0.05f, 0});
        // The player starts unturned while the target stands along x, so a forward x near 1 proves
        // that the swing turned it.
        player->transform().setRotation(Quat(1, 0, 0, 0));
        // Bodies of earlier rounds are not destroyed here, so the list is emptied to leave the new
        // target as its only entry.
        reach->DeleteAll();
        RigidbodyCharacterController* npc = Target({std::sqrt(c.squared), 0.05f, 0}, "Character 2");
        ASSERT_TRUE(reach->Add(npc->gameObject()));
        EXPECT_EQ(Punch(), c.swings);
        const Vec3 at = player->transform().position();
        // The step covers half the distance: for 3.5 the player ends at about x = 0.935. In the
        // other cases it must not move.
        EXPECT_NEAR(at.x, c.steps ? std::sqrt(c.squared) / 2 : 0, 1e-3f);
        if (c.swings) EXPECT_NEAR(player->transform().forward().x, 1, 1e-3f) << "turned to the target";
        EXPECT_EQ(reach->hits, c.swings ? 1 : 0) << "a target beyond reach is dropped";
    }
}

TEST_F(WeaponTest, TheReachListHoldsSixAndAnEnemyClearsTheFriendlyEntries) {
    std::vector<GameObject*> friends;
    for (int i = 0; i < 7; ++i) {
        GameObject* f = engine_.CreateGameObject("Friend" + std::to_string(i));
        // Tags alternate, so friendly entries of both character tags are in the list.
        f->setTag(i % 2 ? "Character 1" : "Character 2");
        friends.push_back(f);
    }
    for (GameObject* f : friends) reach->Add(*f);
    EXPECT_EQ(reach->hits, 6);
    EXPECT_EQ(reach->Enemy[5].get(), friends[5]) << "the seventh is not listed";
    EXPECT_FALSE(reach->Add(*friends[6]));
    GameObject* untagged = engine_.CreateGameObject("Box");
    EXPECT_FALSE(reach->Add(*untagged)) << "only characters and enemies count";

    // Friends and enemies mixed, with friends side by side and one in place 5, and one gone.
    reach->DeleteAll();
    GameObject* enemyA = engine_.CreateGameObject("EnemyA");
    enemyA->setTag("Enemy");
    GameObject* enemyB = engine_.CreateGameObject("EnemyB");
    enemyB->setTag("Enemy");
    reach->Add(*friends[0]);
    reach->Add(*friends[1]);
    reach->Add(*enemyA);  // clears the two neighbours at once
    EXPECT_EQ(reach->hits, 1);
    EXPECT_EQ(reach->Enemy[0].get(), enemyA);
    EXPECT_FALSE(reach->FriendTarget);
    // The enemy holds place 0, so these five friends fill places 1 to 5 and the list is full.
    reach->Add(*friends[2]);
    reach->Add(*friends[3]);
    reach->Add(*friends[4]);
    reach->Add(*friends[5]);
    reach->Add(*friends[6]);  // place 5
    ASSERT_EQ(reach->hits, 6);
    // With friends side by side up to the last place, a pass that skipped the neighbour of a
    // removed entry, or stopped one place early, would leave some behind.
    reach->DeleteFriendNum();
    EXPECT_EQ(reach->hits, 1) << "every friendly place goes, place 5 included";
    EXPECT_EQ(reach->EnemyName[0], "") << "an enemy without a record has an empty name";
    reach->Add(*enemyB);
    engine::Destroy(enemyA);
    Steps(1);
    // No friend is listed now, so this call shows that it also drops the destroyed enemy and moves
    // the remaining one up to place 0.
    reach->DeleteFriendNum();
    EXPECT_EQ(reach->hits, 1) << "a gone object's entry counts as absent";
    EXPECT_EQ(reach->Enemy[0].get(), enemyB);
    reach->Remove(*enemyB);
    EXPECT_FALSE(reach->Enter);
}

TEST_F(WeaponTest, APistolComesEmptyFiresARoundAReloadFillsTheMagazine) {
    inventory->PickupItem("Pistol", -1, true, false);
    // A count of -1 means that the item is not carried at all, which differs from carrying it with
    // no rounds.
    EXPECT_EQ(inventory->GetItemCount("Pistol"), -1) << "a negative amount gives nothing";
    inventory->PickupItem("PistolBullet", 0, false, false);
    EXPECT_EQ(inventory->GetItemCount("PistolBullet"), -1) << "no rounds, no ammunition";
    inventory->PickupItem("Pistol", 0, true, false);
    EXPECT_EQ(inventory->GetItemCount("Pistol"), 1) << "the weapon once, with an amount of 0";
    // The flag picks the rounds in the magazine when true and the spare ones when false; together
    // they are all the pistol has.
    EXPECT_EQ(inventory->GetRounds("Pistol", true) + inventory->GetRounds("Pistol", false), 0);
    EXPECT_FALSE(Punch()) << "an empty pistol does not fire";
    inventory->PickupItem("PistolBullet", 20, false, false);
    RigidbodyCharacterController* npc = Target({0, 0.05f, 6}, "Character 2");
    Steps(1);
    auto* pistol = static_cast<ShootableWeapon*>(inventory->GetCurrentItem(Item::ItemKind::Primary));
    ASSERT_EQ(pistol->m_ItemType, "Pistol");
    ASSERT_TRUE(Punch());
    // Of 20 rounds 12 go into the magazine and 8 stay spare; the shot leaves 11 loaded.
    EXPECT_EQ(inventory->GetRounds("Pistol", true), 11) << "a magazine of 12 loaded, one spent";
    EXPECT_EQ(inventory->GetRounds("Pistol", false), 8);
    EXPECT_FLOAT_EQ(HealthOf(npc), 75);
    EXPECT_EQ(particles->SparksShown, 1) << "the hit's spark smoke";
    ASSERT_TRUE(Punch());
    ASSERT_TRUE(handler->TryReload(Item::ItemKind::Primary));
    // The second shot leaves 10 loaded, so the reload moves 2 over and the spare rounds go from 8
    // to 6.
    EXPECT_EQ(inventory->GetRounds("Pistol", true), 12);
    EXPECT_EQ(inventory->GetRounds("Pistol", false), 6);
    EXPECT_FALSE(handler->TryReload(Item::ItemKind::Primary)) << "a full magazine takes nothing";
    // The spark smoke comes back from its pool, in turn.
    particles->MaxSparkSmoke1 = 2;
    std::vector<GameObject*> shown;
    // With at most two effects in the pool, four calls must show first, second, first, second.
    for (int i = 0; i < 4; ++i) {
        particles->MakeParticle(ParticleManager::Ptype::SparkSmoke1, {0, 0, 0}, Quat(1, 0, 0, 0));
        shown.push_back(particles->LastSpark.get());
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(shown[2], shown[0]);
    EXPECT_EQ(shown[3], shown[1]);
}

TEST_F(WeaponTest, ARocketExplodesWhereItLandsAndHurtsWhatStandsAround) {
    inventory->PickupItem("RocketLauncher", 0, true, false);
    inventory->PickupItem("RocketLauncherBullet", 1, false, false);
    RigidbodyCharacterController* npc = Target({0, 0.05f, 10}, "Character 2");
    // This body stands 2 to the side of the line of fire, so the rocket itself passes it and only
    // the blast can hurt it.
    RigidbodyCharacterController* beside = Target({2, 0.05f, 10.5f}, "Character 2");
    Steps(1);
    ASSERT_TRUE(Punch());
    // No step runs after the shot, so flight and blast must be done when Punch returns.
    EXPECT_LE(HealthOf(npc), 0);
    EXPECT_LE(HealthOf(beside), 0) << "the blast reaches the one beside";
    EXPECT_FALSE(Punch()) << "no round left";
}

TEST_F(WeaponTest, TheKickEndMarkerClearsTheFlagsOnlyOnItsFirstExit) {
    auto* animator = player->gameObject().GetComponent<engine::Animator>();
    // Both rounds use the same animator: the first exit from the kick clears both flags, the
    // second leaves them as they were set.
    for (bool first : {true, false}) {
        status->isKickAttack = true;
        status->isKickHit = true;
        animator->Play("Kick");
        // Leaving the kick state happens within this call, since the flags are checked without a
        // step in between.
        animator->Play("Movement");
        EXPECT_EQ(status->isKickAttack, !first);
        EXPECT_EQ(status->isKickHit, !first);
    }
}

}  // namespace
}  // namespace weapontest
