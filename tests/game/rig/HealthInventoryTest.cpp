// The health base (shield first, ragdoll force, heal overflow), the inventory's counts and weapons,
// the item use, the object pool and the camera's states and wall guard.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ScriptCommands.h"
#include "engine/physics/BoxCollider.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/CameraController.h"
#include "game/character/rig/ControllerHandler.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/Grenade.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/ItemHandler.h"
#include "game/character/rig/ObjectPool.h"
#include "game/character/rig/RideableObject.h"
#include "game/character/rig/SimpleTurret.h"
#include "game/rig/RigFixture.h"

namespace rigtest {
namespace {

using game::RagdollGenerater;
using game::PlayerRig::CameraController;
using game::PlayerRig::EventHandler;
using game::PlayerRig::Health;
using game::PlayerRig::Inventory;
using game::PlayerRig::Item;
using game::PlayerRig::ItemHandler;
using game::PlayerRig::ObjectPool;

// A force whose squared length, as floats compute it, is exactly the value.
Vec3 ForceWithSquaredLength(float squared) {
    // The squares of a and b are exact in a float, as both are small multiples of 0.5 and 0.125;
    // only the square root rounds. Each pair gives another root, so the search goes on until one
    // squares back to the asked value. For 61 it ends at the latest with a = 5 and b = 6, where
    // rest is 0.
    for (float a = 1; a < 8; a += 0.5f) {
        for (float b = 0; b < 8; b += 0.125f) {
            float rest = squared - a * a - b * b;
            // A negative rest has no real root; it would put a NaN into the vector.
            if (rest < 0) continue;
            Vec3 f(a, b, std::sqrt(rest));
            if (glm::dot(f, f) == squared) return f;
        }
    }
    // Reached when no pair matches. The result may be off by a rounding error, which is why the
    // ragdoll test asserts the squared length before using the force.
    return Vec3(0, 0, std::sqrt(squared));
}

// Gives each test a living NPC with its ragdoll model set and an attacker tagged "Enemy". Tests go
// through Hit for plain damage and call Damage directly when the force or position matters.
class HealthTest : public RigTest {
protected:
    void SetUp() override {
        RigTest::SetUp();
        body = Npc({0, 0.05f, 0});
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use body
        // without checking it again.
        ASSERT_TRUE(body);
        health = body->gameObject().GetComponent<Health>();
        ragdoll = body->gameObject().GetComponent<RagdollGenerater>();
        ragdoll->RagdollSet(Resources::Load("Character/RagdollBoy"));
        attacker = engine_.CreateGameObject("Attacker");
        attacker->setTag("Enemy");
        Steps(3);
    }
    // A character's health counts only hits that have an attacker.
    void Hit(float amount) { health->Damage(amount, Vec3(0), Vec3(0), attacker); }
    // Plain pointers into objects made through engine_; the fixture never deletes them.
    GameObject* attacker = nullptr;
    RigidbodyCharacterController* body = nullptr;
    Health* health = nullptr;
    RagdollGenerater* ragdoll = nullptr;
};

TEST_F(HealthTest, DamageEmptiesTheShieldFirst) {
    // The shield takes 30 of the 50 and health takes the other 20, so 100 goes down to 80.
    health->m_MaxShield = 30;
    health->SetShieldAmount(30);
    Hit(50);
    EXPECT_FLOAT_EQ(health->m_CurrentShield, 0);
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, 80);
    // Far more than the 80 left, to show that the rest of the damage is dropped and health doesn't
    // turn negative.
    Hit(500);
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, 0) << "never below 0";
    EXPECT_FALSE(health->IsAlive());
}

TEST_F(HealthTest, HealFillsHealthAndOverflowsIntoTheShield) {
    health->m_MaxShield = 100;
    // With the shield empty, the hit of 10 lands on health in full and leaves 90. Healing 50 then
    // spends 10 on health, and the remaining 40 go to the shield, well under its limit of 100.
    health->SetShieldAmount(0);
    Hit(10);
    health->Heal(50);
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, 100);
    EXPECT_FLOAT_EQ(health->m_CurrentShield, 40);
}

// The limit is compared with the squared length of the force: exactly 60 leaves the body standing,
// 61 throws it. The first case sits on the limit itself, so a force a rounding error too long
// could flip the result.
TEST_F(HealthTest, OnlyAForceAboveTheLimitThrowsTheBodyIntoItsRagdoll) {
    struct Case {
        float squared;
        bool ragdoll;
    };
    for (Case c : {Case{60, false}, Case{61, true}}) {
        SCOPED_TRACE(c.squared);
        Vec3 force = ForceWithSquaredLength(c.squared);
        ASSERT_EQ(glm::dot(force, force), c.squared);
        // Each case starts from a standing body, so the flag read below comes from this hit alone.
        ragdoll->RagdollOFF();
        // One point of damage keeps the body alive, so it is the force and not death that brings
        // on the ragdoll.
        health->Damage(1, body->transform().position(), force, attacker);
        EXPECT_EQ(ragdoll->isRagDoll, c.ragdoll);
    }
    // The last case, 61, has left the body limp, which is the state this hit needs.
    float before = health->m_CurrentHealth;
    Hit(5);
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, before) << "a limp body takes no further hits";
    // 160 steps of 0.02 s are 3.2 s, just past the 3 s after which the body gets up.
    Steps(160);
    EXPECT_FALSE(ragdoll->isRagDoll) << "back after 3 s";
}

// The second lethal hit finds the body already dead and must not raise the death event again.
// Respawning is asked for through an event on the object, not by a call on the health.
TEST_F(HealthTest, DeathFiresItsEventsOnceAndRespawnRestores) {
    int deaths = 0;
    GameObject* attackerSeen = nullptr;
    EventHandler::RegisterEvent<>(&body->gameObject(), "OnDeath", std::function<void()>([&] { ++deaths; }));
    // The template arguments name the plain event types, while the handler takes each of them by
    // const reference; for the attacker that is a reference to a pointer.
    EventHandler::RegisterEvent<Vec3, Vec3, GameObject*>(
        &body->gameObject(), "OnDeathDetails",
        std::function<void(const Vec3&, const Vec3&, GameObject* const&)>(
            [&](const Vec3&, const Vec3&, GameObject* const& a) { attackerSeen = a; }));
    // Read before the hit, because death moves the object to m_DeathLayer and respawning has to
    // bring back this layer.
    const int aliveLayer = body->gameObject().layer();
    health->m_DeathLayer = 9;
    health->Damage(200, Vec3(0), Vec3(0), attacker);
    health->Damage(200, Vec3(0), Vec3(0), attacker);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(attackerSeen, attacker);
    EXPECT_EQ(body->gameObject().layer(), 9);
    EventHandler::ExecuteEvent(&body->gameObject(), "OnRespawn");
    EXPECT_TRUE(health->IsAlive());
    EXPECT_EQ(body->gameObject().layer(), aliveLayer);
}

// Builds a shooter that carries three weapons as child objects. Owning a weapon object is not the
// same as holding the weapon: an item counts as held only once it has been picked up, which the
// tests use with the Katana.
class InventoryTest : public RigTest {
protected:
    void SetUp() override {
        RigTest::SetUp();
        GameObject* go = engine_.CreateGameObject("Shooter");
        // std::pair decays the literals to const char*, so the entries share one type despite
        // their different lengths and can stand in one list.
        for (auto [type, ammo] :
             {std::pair{"Pistol", "PistolBullet"}, std::pair{"Shotgun", "ShotgunBullet"}, std::pair{"Katana", ""}}) {
            GameObject* w = engine_.CreateGameObject(type);
            w->transform().SetParent(&go->transform(), false);
            auto* item = w->AddComponent<Item>();
            item->m_ItemType = type;
            // Type and name differ on purpose: the inventory is asked by type, "Pistol", and the
            // item found reports its name, "PistolWeapon".
            item->m_ItemName = std::string(type) + "Weapon";
            item->m_ConsumableItemType = ammo;
            item->m_ClipSize = 6;
            item->m_UseRate = 0;
        }
        // Added after the weapons, so the child items are complete before the inventory and the
        // handler exist.
        inventory = go->AddComponent<Inventory>();
        handler = go->AddComponent<ItemHandler>();
    }
    Inventory* inventory = nullptr;
    ItemHandler* handler = nullptr;
};

TEST_F(InventoryTest, PickupCountsEquipAndSwitch) {
    // The old entry shows that GetAvailableItems replaces what the vector holds instead of adding
    // to it.
    std::vector<std::string> held{"stale"};
    inventory->GetAvailableItems(held);
    EXPECT_TRUE(held.empty());
    // The pistol is picked up with both flags true and ends up in the hand; the shotgun, with both
    // false, only joins the held items.
    inventory->PickupItem("Pistol", 1, true, true);
    inventory->PickupItem("PistolBullet", 20, false, false);
    inventory->PickupItem("Shotgun", 1, false, false);
    EXPECT_EQ(inventory->GetItemCount("Pistol"), 1);
    // The flag picks which rounds are counted: true those loaded in the weapon, false those in
    // reserve. Picking up ammunition adds to the reserve, so all 20 are found there.
    EXPECT_EQ(inventory->GetItemCount("PistolBullet", false), 20);
    inventory->GetAvailableItems(held);
    EXPECT_EQ(held, (std::vector<std::string>{"Pistol", "Shotgun"})) << "weapons only, not ammunition";
    ASSERT_TRUE(inventory->GetCurrentItem(Item::ItemKind::Primary));
    EXPECT_EQ(inventory->GetCurrentItem(Item::ItemKind::Primary)->ItemName(), "PistolWeapon");
    // Two weapons are held, so the first switch goes from Pistol to Shotgun and the second comes
    // back to the start.
    inventory->SwitchItem(true, true);
    EXPECT_EQ(inventory->m_CurrentPrimary, "Shotgun");
    inventory->SwitchItem(true, true);
    EXPECT_EQ(inventory->m_CurrentPrimary, "Pistol") << "wraps round";
    inventory->UnequipCurrentItem();
    EXPECT_EQ(inventory->GetCurrentItem(Item::ItemKind::Primary), nullptr);
    // The Katana exists as a child but was never picked up, so the hand stays empty after the
    // unequip above.
    inventory->EquipItem("Katana");
    EXPECT_EQ(inventory->m_CurrentPrimary, "") << "a weapon not held is not equipped";
}

TEST_F(InventoryTest, UsingAFirearmSpendsLoadedRoundsAndReloads) {
    inventory->PickupItem("Pistol", 1, true, true);
    EXPECT_FALSE(handler->TryUseItem(Item::ItemKind::Primary)) << "no ammunition";
    // Hooked before the ammunition is set, so the count covers everything from SetItemCount to the
    // shot.
    int changes = 0;
    EventHandler::RegisterEvent<std::string, bool, bool>(
        &inventory->gameObject(), "OnInventoryConsumableItemCountChange",
        std::function<void(const std::string&, const bool&, const bool&)>(
            [&](const std::string&, const bool&, const bool&) { ++changes; }));
    // No rounds loaded and 8 in reserve. A clip takes 6 and leaves 2, and the shot spends one of
    // the 6, which gives the 5 and 2 checked below.
    inventory->SetItemCount("PistolBullet", 0, 8);
    EXPECT_TRUE(handler->TryUseItem(Item::ItemKind::Primary));
    EXPECT_EQ(inventory->GetItemCount("PistolBullet", true), 5);
    EXPECT_EQ(inventory->GetItemCount("PistolBullet", false), 2);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(handler->TryUseItem(Item::ItemKind::Secondary)) << "nothing in that hand";
}

// The event carries whether the item may stay in the hand. False empties the hand and tells the
// animator once; true brings back the same weapon, so the inventory has to remember it in between.
TEST_F(InventoryTest, AnAbilityThatCannotHoldTheItemPutsItAwayAndBack) {
    inventory->PickupItem("Pistol", 1, true, true);
    int unequipped = 0;
    GameObject* go = &inventory->gameObject();
    EventHandler::RegisterEvent<>(go, "OnAnimatorItemUnequipped", std::function<void()>([&] { ++unequipped; }));
    EventHandler::ExecuteEvent(go, "OnAbilityToggleEquippedItem", false);
    EXPECT_EQ(inventory->m_CurrentPrimary, "");
    EXPECT_EQ(unequipped, 1);
    EventHandler::ExecuteEvent(go, "OnAbilityToggleEquippedItem", true);
    EXPECT_EQ(inventory->m_CurrentPrimary, "Pistol");
}

TEST_F(RigTest, ThePoolReusesSleepingCopies) {
    GameObject* original = engine_.CreateGameObject("Spark");
    GameObject* a = ObjectPool::Instantiate(*original, {1, 0, 0}, Quat(1, 0, 0, 0));
    ASSERT_TRUE(a);
    // A pooled copy isn't destroyed but put to sleep and kept on the free list of its original,
    // which then counts 1.
    ObjectPool::Destroy(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(ObjectPool::FreeCount(*original), 1);
    // The sleeping copy is handed out again, so it must be woken and moved: x has to be 2, not the
    // 1 of its first use.
    GameObject* b = ObjectPool::Instantiate(*original, {2, 0, 0}, Quat(1, 0, 0, 0));
    EXPECT_EQ(a, b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FLOAT_EQ(b->transform().position().x, 2);
    GameObject* other = engine_.CreateGameObject("NotPooled");
    // A raw pointer would dangle once the object is gone; the Ref turns false instead and can be
    // tested.
    Ref<GameObject> ref(other);
    ObjectPool::Destroy(other);
    Steps(1);
    EXPECT_FALSE(ref) << "an object not from the pool is destroyed";
}

TEST_F(RigTest, CameraFollowsBehindChangesStateAndStaysOutOfWalls) {
    RigidbodyCharacterController* player = Player({0, 0.05f, -5});
    ASSERT_TRUE(player);
    GameObject* camObj = engine_.CreateGameObject("Main Camera");
    auto* cam = camObj->AddComponent<CameraController>();
    // The offsets are relative to the character. With the player at z -5, "Default" puts the
    // camera near z -8, which the -7.5 limit below allows for.
    cam->m_States = {{"Default", {0, 0.3f, -3}}, {"FreeFall", {0, 3, -6}}};
    cam->SetCharacter(&player->gameObject());
    cam->ImmediatePosition();
    EXPECT_EQ(CameraController::Main(), cam);
    Vec3 behind = camObj->transform().position();
    EXPECT_LT(behind.z, -7.5f);
    // An unknown name is ignored and the present state stays.
    cam->ChangeState("NoSuchState", true);
    EXPECT_EQ(cam->CurrentStateName(), "Default");
    cam->ChangeState("FreeFall", true);
    EXPECT_EQ(cam->CurrentStateName(), "FreeFall");
    cam->ChangeState("FreeFall", false);

    // A wall right behind the player: the camera comes in front of it.
    GameObject* wall = engine_.CreateGameObject("Wall");
    wall->transform().setPosition({0, 1.5f, -6.5f});
    // At z -6.5 and 0.2 thick, the wall fills -6.6 to -6.4 and stands between the player at -5 and
    // the camera near -8. A camera beyond -6.4 is therefore on the player's side of the near face.
    wall->AddComponent<BoxCollider>()->size = {6, 3, 0.2f};
    Steps(2);
    EXPECT_TRUE(cam->m_Clipped);
    EXPECT_GT(camObj->transform().position().z, -6.4f);

    // The stick follows the camera: after turning it by 90 degrees, forward walks along +x.
    cam->Look(90, 0);
    Stick(0, 1);
    Vec3 start = player->transform().position();
    // 40 steps are 0.8 s of walking. The bounds ask for clear progress along x and nearly none
    // along z, so a stick that ignored the camera would fail both.
    Steps(40);
    EXPECT_GT(player->transform().position().x - start.x, 1.5f);
    EXPECT_LT(std::abs(player->transform().position().z - start.z), 0.3f);
    // Others may listen to this event on the player too, so the check is for one handler less, not
    // for none.
    int hooked = EventHandler::HandlerCount(&player->gameObject(), "OnRespawn");
    cam->Deactivate();
    EXPECT_FALSE(cam->m_FadeActive);
    EXPECT_EQ(EventHandler::HandlerCount(&player->gameObject(), "OnRespawn"), hooked - 1) << "the camera unhooked";
}

TEST_F(RigTest, TheCameraTemplateCarriesTheGamesStates) {
    GameObject* original = Resources::Load("Character/RigPlayerCamera");
    ASSERT_TRUE(original);
    GameObject* camObj = engine_.Instantiate(*original, Vec3(0), Quat(1, 0, 0, 0));
    auto* cam = camObj->GetComponent<CameraController>();
    ASSERT_TRUE(cam);
    // The comparison covers the order of the states as well as their names.
    std::vector<std::string> names;
    for (const auto& s : cam->m_States) names.push_back(s.m_Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Default", "Default_Child", "FreeFall"}));
    RigidbodyCharacterController* player = Player({0, 0.05f, 0});
    ASSERT_TRUE(player);
    cam->SetCharacter(&player->gameObject());
    cam->ChangeState("Default_Child", true);
    Steps(2);
    EXPECT_EQ(cam->CurrentStateName(), "Default_Child");
}

TEST_F(RigTest, RunnerMoveAndLookCommands) {
    const ScriptCommand* move = FindScriptCommand("move");
    const ScriptCommand* look = FindScriptCommand("look");
    ASSERT_TRUE(move && look);
    std::string out;
    // A command returns an empty string on success and a message otherwise. Refused here are a
    // missing argument, a stick value of 2 and a negative duration; the fourth call is well formed
    // and fails only for want of a player.
    EXPECT_NE((*move)({"1", "0"}, out), "");
    EXPECT_NE((*move)({"2", "0", "1"}, out), "");
    EXPECT_NE((*move)({"0", "1", "-1"}, out), "");
    EXPECT_NE((*move)({"0", "1", "1"}, out), "") << "no player yet";
    EXPECT_NE((*look)({"10", "0"}, out), "") << "no camera yet";

    RigidbodyCharacterController* player = Player({0, 0.05f, 0});
    ASSERT_TRUE(player);
    Steps(3);
    // Cleared so that text from the refused calls can't satisfy the search for the body's name.
    out.clear();
    EXPECT_EQ((*move)({"0", "1", "1"}, out), "");
    // No Steps call stands between the command and this check: the command itself runs the engine
    // for the second it was given.
    EXPECT_GT(player->transform().position().z, 2);
    EXPECT_NE(out.find("RigPlayerBody"), std::string::npos);
    Vec3 stopped = player->transform().position();
    Steps(30);
    EXPECT_LT(glm::length(player->transform().position() - stopped), 0.3f) << "the stick is let go after the move";
}

TEST_F(RigTest, RideableTurretAndThrownObjects) {
    RigidbodyCharacterController* player = Player({0, 0.05f, 0});
    ASSERT_TRUE(player);
    auto* horse = engine_.CreateGameObject("Horse")->AddComponent<game::PlayerRig::RideableObject>();
    horse->m_Rider = Ref<GameObject>(&player->gameObject());
    // Mounting blocks the rider's own controls and dismounting gives them back; the horse reaches
    // them through m_Rider.
    horse->PlayerInput(false);
    auto* input = player->gameObject().GetComponent<game::PlayerRig::ControllerHandler>();
    EXPECT_FALSE(input->InputAllowed());
    horse->PlayerInput(true);
    EXPECT_TRUE(input->InputAllowed());

    GameObject* ballTemplate = engine_.CreateGameObject("Ball");
    ballTemplate->AddComponent<game::PlayerRig::Grenade>()->m_Lifespan = 0.5f;
    // The template stays inactive, so only its copies fly and live out their 0.5 s.
    ballTemplate->SetActive(false);
    GameObject* turretObj = engine_.CreateGameObject("Turret");
    turretObj->transform().setPosition({0, 0, 20});
    auto* turret = turretObj->AddComponent<game::PlayerRig::SimpleTurret>();
    // The player is straight behind the turret, half a turn away. At 360 degrees a second that
    // takes 0.5 s, inside the 0.6 s of the 30 steps below.
    turret->m_RotationSpeed = 360;
    turret->m_FireRate = 0.1f;
    turret->m_Projectile = Ref<GameObject>(ballTemplate);
    turret->AttackStart(&player->transform());
    Steps(30);
    Vec3 facing = turretObj->transform().rotation() * Vec3(0, 0, 1);
    EXPECT_LT(facing.z, -0.99f) << "turned toward the player";
    EXPECT_GT(turret->m_ShotCount, 1);
    turret->AttackStart(nullptr);  // no target: it holds fire
    int shots = turret->m_ShotCount;
    // Another 0.6 s outlasts the 0.5 s life of a ball, so the balls already fired are back in the
    // pool by the last check.
    Steps(30);
    EXPECT_EQ(turret->m_ShotCount, shots);
    EXPECT_GE(ObjectPool::FreeCount(*ballTemplate), 1) << "spent shots go back to the pool";
}

}  // namespace
}  // namespace rigtest
