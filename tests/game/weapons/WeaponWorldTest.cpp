// The weapons' world services: the materials by weapon name and the pink setting, the test weapons
// behind the debug name, the water jet, the enemy swap volume and a projectile's landing.
#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/character/CharacterStatus.h"
#include "game/character/DestructableS.h"
#include "game/character/EnemyReplaceTrigger.h"
#include "game/character/ImpulseTrigger.h"
#include "game/character/MaterialManager.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/WeaponManager.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/Health.h"
#include "game/core/SystemManager.h"
#include "game/rig/RigFixture.h"

namespace weapontest {
namespace {

using namespace rigtest;
using game::PlayerRig::Health;

// Checks components that work around the fighters: weapon materials, test weapons, a water jet, an
// enemy swap and a thrown object. SetUp creates the system manager and the player and ties them
// together, because the debug name check compares against the name in the status record held
// there. The tests call the components' methods directly instead of waiting for physics contacts,
// so each step of a sequence is chosen by the test. Several tests repeat one call under changed
// settings, so the order of their lines is part of the check.
class WeaponWorldTest : public RigTest {
protected:
    void SetUp() override {
        RigTest::SetUp();
        world = engine_.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
        player = Player({0, 0.05f, 0});
        ASSERT_TRUE(player);
        // The manager does not get its player by itself here; both references are set by hand
        // before a test runs.
        world->m_Character = Ref<GameObject>(&player->gameObject());
        world->m_CharacterStatus =
            Ref<game::CharacterStatus>(player->gameObject().GetComponent<game::CharacterStatus>());
    }
    GameObject* WeaponObject(const std::string& name, const std::string& material) {
        GameObject* go = engine_.CreateGameObject(name);
        // The material is looked up by name, so a test registers its materials before it creates
        // objects with them.
        go->AddComponent<MeshRenderer>()->setSharedMaterial(Material::Shared(material));
        return go;
    }
    static std::string MaterialOf(const GameObject* go) {
        // The object must carry a MeshRenderer, as those from WeaponObject do.
        return go->GetComponent<MeshRenderer>()->sharedMaterialName();
    }

    game::SystemManager* world = nullptr;
    RigidbodyCharacterController* player = nullptr;
};

TEST_F(WeaponWorldTest, WeaponsTakeTheirOwnMaterialByNameOrThePinkOne) {
    auto* render = engine_.system<RenderSystem>();
    // Every name used below is registered first, \"MatPlain\" included, which serves as the mark
    // of an untouched object.
    for (const char* m : {"Rocket", "Pistol", "Assault", "Sniper", "Shotgun", "Pink", "Plain"})
        render->RegisterMaterial(std::make_shared<Material>(std::string("Mat") + m));
    auto* materials = engine_.CreateGameObject("MaterialManager")->AddComponent<game::MaterialManager>();
    materials->WeaponRocketLauncher = "MatRocket";
    materials->WeaponPistol = "MatPistol";
    materials->WeaponAssaultRifle = "MatAssault";
    materials->WeaponSniperRifle = "MatSniper";
    materials->WeaponShotGun = "MatShotgun";
    materials->WeaponPink = "MatPink";
    // This name contains both \"Shot\" and \"Rocket\", so it shows which of two matching rules has
    // the last word.
    GameObject* both = WeaponObject("ShotRocket", "MatPlain");
    GameObject* pistol = WeaponObject("PickupPistol", "MatPlain");
    GameObject* stone = WeaponObject("Stone", "MatPlain");
    materials->PickupWeapons = {Ref<GameObject>(both), Ref<GameObject>(pistol), Ref<GameObject>(stone)};
    materials->ResetWeaponColor();
    EXPECT_EQ(MaterialOf(both), "MatShotgun") << "the later test wins";
    EXPECT_EQ(MaterialOf(pistol), "MatPistol");
    EXPECT_EQ(MaterialOf(stone), "MatPlain") << "no weapon name, no change";
    // Unlike the reset, the pink setting does not look at names: the stone turns pink as well.
    materials->SetWeaponPink();
    EXPECT_EQ(MaterialOf(pistol), "MatPink");
    EXPECT_EQ(MaterialOf(stone), "MatPink");
    // This list is separate from the pickups set above. The check is a lower bound, so further
    // held weapons do not break it.
    EXPECT_TRUE(materials->Weapons.size() >= 5u) << "the player's held firearms are gathered from the hand";
}

TEST_F(WeaponWorldTest, TheTestWeaponsShowOnlyForAConfiguredDebugName) {
    auto* registry = engine_.CreateGameObject("WeaponManager")->AddComponent<game::WeaponManager>();
    GameObject* test = engine_.CreateGameObject("WeaponTest");
    // The object starts hidden, so its being active at the end can only come from the matching
    // call.
    test->SetActive(false);
    registry->WeaponTest = Ref<GameObject>(test);
    world->m_CharacterStatus->Name = "";
    registry->MakeWeaponTeest();
    EXPECT_FALSE(test->activeSelf()) << "an empty debug name is off, whatever the player is called";
    registry->DebugName = "Tester";
    // A debug name is set now, but a player with another name must still not get the weapons.
    world->m_CharacterStatus->Name = "Someone";
    registry->MakeWeaponTeest();
    EXPECT_FALSE(test->activeSelf());
    // Only now do both names agree, and the same call shows the object.
    world->m_CharacterStatus->Name = "Tester";
    registry->MakeWeaponTeest();
    EXPECT_TRUE(test->activeSelf());
}

TEST_F(WeaponWorldTest, TheWaterJetHurtsAtTheMidpointOrThrowsWhereTheCharacterStands) {
    RigidbodyCharacterController* npc = Npc({4, 0.05f, 0});
    Steps(2);
    auto* jet = engine_.CreateGameObject("WaterJet")->AddComponent<game::ImpulseTrigger>();
    GameObject* driver = engine_.CreateGameObject("Driver");
    driver->setTag("Character 2");  // a driver of the body's own tag would do it no harm
    // The driver is 3 up, so a true midpoint in all axes would lie above the character. Only the
    // horizontal place is halved: with the body near x = 4 it is about 2.
    driver->transform().setPosition({0, 3, 0});
    jet->Attacker = Ref<GameObject>(driver);
    Health* health = npc->gameObject().GetComponent<Health>();
    auto* ragdoll = npc->gameObject().GetComponent<game::RagdollGenerater>();
    // The limbs have to be set before the first hit, which turns the ragdoll on.
    ragdoll->RagdollSet(engine::Resources::Load("Character/RagdollBoy"));  // the limbs the jet throws
    // The place is copied before the hit, because the hit throws the character.
    const Vec3 stands = npc->transform().position();
    jet->Hit(npc->gameObject());
    EXPECT_NEAR(jet->apos.x, stands.x / 2, 1e-4f);
    EXPECT_FLOAT_EQ(jet->apos.y, stands.y) << "at the character's height";
    // The jet's harm is tiny, 0.01 of 100; its main effect is the throw.
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, 100 - 0.01f);
    EXPECT_TRUE(ragdoll->isRagDoll) << "the jet's force throws the character";
    // The counter is remembered here so that the next call can be shown to leave it unchanged.
    const int hits = jet->Hits;
    jet->Hit(npc->gameObject());
    EXPECT_EQ(jet->Hits, hits) << "a limp character is left alone";
    // The ragdoll must be off again, or the last hit would be ignored like the one before.
    ragdoll->RagdollOFF();
    // An empty reference stands for a jet without a driver, so there is no second point to take a
    // middle from.
    jet->Attacker = {};
    jet->Hit(npc->gameObject());
    EXPECT_EQ(jet->apos, npc->transform().position()) << "without a driver, where the character stands";
    EXPECT_TRUE(ragdoll->isRagDoll);
}

TEST_F(WeaponWorldTest, TheSwapVolumeShowsTheEnemyForThePlayerAndResetPutsItBack) {
    GameObject* volume = engine_.CreateGameObject("Placeholder");
    // A place away from the origin, so that the final position check cannot pass by default.
    volume->transform().setPosition({5, 0, 5});
    auto* swap = volume->AddComponent<game::EnemyReplaceTrigger>();
    GameObject* enemy = engine_.CreateGameObject("Enemy");
    enemy->SetActive(false);
    swap->ReplaceEnemy = Ref<GameObject>(enemy);
    auto* capsule = player->gameObject().GetComponent<CapsuleCollider>();
    // The player's capsule is handed in directly, so the first call differs from the second only
    // in the ON flag.
    swap->OnTriggerEnter(*capsule);
    EXPECT_TRUE(volume->activeSelf()) << "off, nothing happens";
    swap->ON = true;
    swap->OnTriggerEnter(*capsule);
    EXPECT_FALSE(volume->activeSelf());
    EXPECT_TRUE(enemy->activeSelf());
    // The enemy is moved away as if it had walked off, so the reset has to bring it back to the
    // volume's place.
    enemy->transform().setPosition({9, 0, 9});
    // The reset undoes the whole swap: trigger off, enemy hidden, volume shown again and ready for
    // another round.
    swap->Reset();
    EXPECT_FALSE(swap->ON);
    EXPECT_FALSE(enemy->activeSelf());
    EXPECT_TRUE(volume->activeSelf());
    EXPECT_EQ(enemy->transform().position(), Vec3(5, 0, 5));
}

TEST_F(WeaponWorldTest, AProjectileRaisesItsDamageEventOrHurtsTheHealthItLandsOn) {
    RigidbodyCharacterController* npc = Npc({0, 0.05f, 3});
    Steps(2);
    auto* round = engine_.CreateGameObject("Stone")->AddComponent<game::DestructableS>();
    auto* capsule = npc->gameObject().GetComponent<CapsuleCollider>();
    round->Collide(*capsule, {0, 1, 2.7f}, {0, 0, -1}, {0, 0, 1});
    EXPECT_FLOAT_EQ(npc->gameObject().GetComponent<Health>()->m_CurrentHealth, 100)
        << "a stone nobody threw harms no character";
    // The same contact counts once the object has a thrower: it takes 50 and leaves 50.
    round->m_Originator = Ref<GameObject>(&player->gameObject());
    round->Collide(*capsule, {0, 1, 2.7f}, {0, 0, -1}, {0, 0, 1});
    EXPECT_FLOAT_EQ(npc->gameObject().GetComponent<Health>()->m_CurrentHealth, 50) << "the thrower's hit";
    round->m_DamageEvent = "OnStoneHit";
    float received = 0;
    // The handler keeps a reference to the local variable, which therefore has to live until the
    // last contact below.
    game::PlayerRig::EventHandler::RegisterEvent<float, Vec3, Vec3>(
        &npc->gameObject(), "OnStoneHit",
        std::function<void(const float&, const Vec3&, const Vec3&)>(
            [&](const float& amount, const Vec3&, const Vec3&) { received = amount; }));
    // With an event name set and a handler on the body, the 50 goes to the handler. Dealt as
    // damage as well, it would have brought health to 0.
    round->Collide(*capsule, {0, 1, 2.7f}, {0, 0, -1}, {0, 0, 1});
    EXPECT_FLOAT_EQ(received, 50);
    EXPECT_FLOAT_EQ(npc->gameObject().GetComponent<Health>()->m_CurrentHealth, 50) << "the event instead of damage";
}

}  // namespace
}  // namespace weapontest
