// Movement of the rig: the player's stick, falling off a ledge, stopping, the AI's Move, input
// freezing, the physic-material rules, and death and respawn.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/character/rig/Abilities/Fall.h"
#include "game/character/rig/Abilities/Fly.h"
#include "game/character/rig/Abilities/HeightChange.h"
#include "game/character/rig/Abilities/Jump.h"
#include "game/character/rig/Abilities/Swim.h"
#include "game/character/rig/ControllerHandler.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/Health.h"
#include "game/rig/RigFixture.h"

namespace rigtest {
namespace {

using game::PlayerRig::EventHandler;
using game::PlayerRig::Health;
using Material = RigidbodyCharacterController::MaterialKind;

TEST_F(RigTest, PlayerWalksOffTheLedgeFallsLandsAndStops) {
    // Starts just above the ledge, whose top is at y 2, and 3 m short of its edge.
    RigidbodyCharacterController* player = Player({0, 2.05f, 9});
    ASSERT_TRUE(player);
    Steps(10);
    ASSERT_TRUE(player->m_Grounded) << "stands on the ledge";
    // Starts negative, so a landing that is never reported fails the check for about 2 m.
    float fallHeight = -1;
    EventHandler::RegisterEvent<float>(&player->gameObject(), "OnControllerLand",
                                       std::function<void(const float&)>([&](const float& h) { fallHeight = h; }));

    Stick(0, 1);  // straight ahead: +z, off the ledge's edge at z 12
    bool fell = false;
    bool fallAbility = false;
    // Being grounded is not enough to end the loop, since the player starts that way; it must have
    // left the ground first. The cap of 200 steps turns a player that never falls or never lands
    // into a failed check, not an endless loop.
    for (int i = 0; i < 200 && !(fell && player->m_Grounded); ++i) {
        Steps(1);
        if (!player->m_Grounded) fell = true;
        if (player->m_Fall && player->m_Fall->m_Active) fallAbility = true;
    }
    EXPECT_TRUE(fell);
    EXPECT_TRUE(fallAbility) << "the fall ability runs while airborne";
    EXPECT_TRUE(player->m_Grounded);
    Vec3 p = player->transform().position();
    EXPECT_NEAR(p.y, 0, 0.1f) << "landed on the floor";
    EXPECT_GT(p.z, 12);
    EXPECT_NEAR(fallHeight, 2, 0.3f);
    EXPECT_GT(Speed(*player), 2) << "still walking after the landing";
    // The fall ability is given a few steps after the touchdown to end.
    Steps(5);
    EXPECT_FALSE(player->m_Fall->m_Active);

    // The stick is centred before StopMovement, or the next step would set the body walking again.
    // The velocity must be zero at once, before any step runs.
    Stick(0, 0);
    player->StopMovement();
    EXPECT_EQ(player->rigidbody()->velocity(), Vec3(0));
    Vec3 stopped = player->transform().position();
    Steps(30);
    EXPECT_LT(glm::length(player->transform().position() - stopped), 0.05f);
    EXPECT_EQ(player->m_ColliderMaterial, Material::GroundIdle);
}

// A scene of one more object, added to the rig world.
std::string Extra(const std::string& name, const std::string& object) {
    return R"({"name": ")" + name + R"(", "objects": [)" + object + "]}";
}

TEST_F(RigTest, WalkingOffALowStepTheBodySnapsDownAndNeverLeavesTheGround) {
    ASSERT_TRUE(engine_.scenes().LoadFromText(
        Extra(
            "Step",
            R"({"name": "Low", "position": [10, 0.15, -5], "components": [{"type": "BoxCollider", "size": [6, 0.3, 6]}]})"),
        "Step", LoadSceneMode::Additive));
    RigidbodyCharacterController* player = Player({10, 0.35f, -6});  // on a platform 0.3 high, z -8..-2
    ASSERT_TRUE(player);
    Steps(20);
    ASSERT_TRUE(player->m_Grounded);
    ASSERT_NEAR(player->transform().position().y, 0.3f, 0.05f);
    Stick(0, 1);
    // Airborne steps are counted over the whole walk, because a short hop would go unnoticed if
    // only the final state were checked.
    int airborne = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        if (!player->m_Grounded) ++airborne;
    }
    EXPECT_GT(player->transform().position().z, 0) << "walked off the platform";
    EXPECT_NEAR(player->transform().position().y, 0, 0.05f);
    EXPECT_EQ(airborne, 0) << "a drop within the snap distance is walked down, not fallen";

    // Without the snap the same drop is a short fall.
    Stick(0, 0);
    player->StopMovement();
    player->transform().setPosition({10, 0.35f, -6});
    // The same body walks the same way again, so the snap distance is the only difference between
    // the two runs.
    player->m_GroundSnapDistance = 0;
    Steps(20);
    ASSERT_TRUE(player->m_Grounded);
    Stick(0, 1);
    airborne = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        if (!player->m_Grounded) ++airborne;
    }
    EXPECT_GT(player->transform().position().z, 0);
    // A free fall of 0.3 m takes about a quarter of a second, so two airborne steps is a low bar.
    EXPECT_GE(airborne, 2);
}

TEST_F(RigTest, AGroundSteeperThanTheSlopeLimitIsNotStoodOn) {
    struct Case {
        float angle;
        float limit;
        bool grounded;
    };
    // The 30 degree slope is tried against both limits, so only the limit can explain the
    // different result; the 20 degree one shows that a limit of 25 still lets a gentler slope
    // carry the body.
    const Case cases[] = {{30, 45, true}, {30, 25, false}, {20, 25, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " degrees, limit " << c.limit);
        // The slopes stand at x -14, -5 and 4. Each box is 8 wide before it is tilted, so a
        // spacing of 9 keeps them apart.
        const float x = -14.0f + 9.0f * static_cast<float>(n);
        const std::string name = "Slope" + std::to_string(n++);
        const std::string slope = R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
                                  R"(, 3, -14], "rotation": [0, 0, )" + std::to_string(c.angle) +
                                  R"(], "components": [{"type": "BoxCollider", "size": [8, 1, 8]}]})";
        ASSERT_TRUE(engine_.scenes().LoadFromText(Extra(name, slope), name, LoadSceneMode::Additive));
        // Height of the slope's top face above its centre point. Half the thickness, 0.5, is
        // measured along the tilted normal, so straight up it is 0.5 / cos(angle): at 30 degrees
        // about 0.58, which puts the surface at 3.58 and the body at 3.88.
        const float surface = 3 + 0.5f / std::cos(glm::radians(c.angle));
        RigidbodyCharacterController* body = Player({x, surface + 0.3f, -14});
        ASSERT_TRUE(body);
        body->m_SlopeLimit = c.limit;
        Steps(20);  // lands
        int grounded = 0;
        for (int i = 0; i < 20; ++i) {
            Steps(1);
            if (body->m_Grounded) ++grounded;
        }
        // All 20 steps or none: a body that flickers between grounded and airborne fails either
        // way.
        EXPECT_EQ(grounded, c.grounded ? 20 : 0);
    }
}

TEST_F(RigTest, StickTurnsTheBodyTowardItsMovement) {
    RigidbodyCharacterController* player = Player({0, 0.05f, 0});
    ASSERT_TRUE(player);
    Stick(1, 0);  // to the right: +x
    Steps(60);
    // The direction the body faces, its local +z in world space. An x above 0.95 means it points
    // within about 18 degrees of the stick's direction.
    Vec3 f = player->transform().rotation() * Vec3(0, 0, 1);
    EXPECT_GT(f.x, 0.95f);
    EXPECT_GT(player->transform().position().x, 2);
    EXPECT_EQ(player->m_ColliderMaterial, Material::GroundMoving);
}

TEST_F(RigTest, NpcWalksByMoveAndStopsWithStopMovement) {
    RigidbodyCharacterController* npc = Npc({5, 0.05f, 0});
    ASSERT_TRUE(npc);
    MoveSteps(*npc, 0, 1, 50);
    EXPECT_GT(npc->transform().position().z, 2.5f);
    EXPECT_TRUE(npc->m_Moving);
    npc->StopMovement();
    // One step without input, so the speed is read after the controller has had its say and not
    // straight from StopMovement.
    MoveSteps(*npc, 0, 0, 1);
    EXPECT_LT(Speed(*npc), 0.5f);
}

TEST_F(RigTest, FrozenGameplayInputStopsThePlayerButNotTheAiMove) {
    RigidbodyCharacterController* player = Player({0, 0.05f, 0});
    RigidbodyCharacterController* npc = Npc({5, 0.05f, 0});
    ASSERT_TRUE(player && npc);
    Steps(5);
    EventHandler::ExecuteEvent(&player->gameObject(), "OnAllowGameplayInput", false);
    // Both bodies get the same event, so the difference below comes from how each is steered: the
    // stick is gameplay input, Move is not.
    EventHandler::ExecuteEvent(&npc->gameObject(), "OnAllowGameplayInput", false);
    Stick(0, 1);
    Vec3 p0 = player->transform().position();
    MoveSteps(*npc, 0, 1, 50);
    EXPECT_LT(glm::length(player->transform().position() - p0), 0.05f) << "the stick is ignored";
    EXPECT_GT(npc->transform().position().z, 2.5f) << "Move still steers the NPC";

    // The stick has been held forward all along, so lifting the freeze alone must set the player
    // walking.
    EventHandler::ExecuteEvent(&player->gameObject(), "OnAllowGameplayInput", true);
    Steps(30);
    EXPECT_GT(player->transform().position().z, p0.z + 1);
}

TEST_F(RigTest, OnlyAFlyingCharacterKeepsItsMaterialWhenItStopsOnTheGround) {
    struct Case {
        bool flying;
        Material expected;
    };
    for (Case c : {Case{false, Material::GroundIdle}, Case{true, Material::GroundMoving}}) {
        SCOPED_TRACE(c.flying ? "flying" : "walking");
        // Both bodies carry the Fly ability; what separates the cases is whether it is started.
        RigidbodyCharacterController* body =
            TextBody(c.flying ? "Flyer" : "Walker", {c.flying ? 10.0f : -10.0f, 0.05f, 0}, R"({"type": "Fly"},)");
        ASSERT_TRUE(body);
        ASSERT_TRUE(body->m_Fly);
        MoveSteps(*body, 0, 1, 20);
        ASSERT_TRUE(body->m_Grounded);
        ASSERT_EQ(body->m_ColliderMaterial, Material::GroundMoving);
        // Taking off from a run: the flight leaves the ground test out, so the body keeps its state.
        if (c.flying) {
            ASSERT_TRUE(body->TryStartAbility(body->m_Fly.get()));
        }
        // Five steps without input: the walker changes to the idle material, while the flyer keeps
        // the moving one from its run.
        MoveSteps(*body, 0, 0, 5);
        EXPECT_EQ(body->m_ColliderMaterial, c.expected);
        auto* capsule = body->gameObject().GetComponent<CapsuleCollider>();
        // The material must reach the collider itself, not only the controller's own record of it.
        EXPECT_EQ(capsule->material.name, c.flying ? "GroundedMoving" : "GroundedIdle");
    }
}

TEST_F(RigTest, DeathFreezesTheControllerAndRespawnRestoresIt) {
    RigidbodyCharacterController* npc = Npc({0, 0.05f, 0});
    ASSERT_TRUE(npc);
    GameObject& go = npc->gameObject();
    auto* health = go.GetComponent<Health>();
    auto* capsule = go.GetComponent<CapsuleCollider>();
    // The body is running and aiming when it dies, so that death has a velocity and both aim flags
    // to clear.
    MoveSteps(*npc, 0, 1, 10);
    npc->SetAim(true);
    npc->Aim2 = true;
    RigidbodyConstraints before = npc->rigidbody()->constraints;

    GameObject* attacker = engine_.CreateGameObject("Attacker");
    attacker->setTag("Enemy");
    // No step runs between the blow and the checks, so the whole shutdown has to happen within
    // Damage.
    health->Damage(1000, Vec3(0), Vec3(0), attacker);
    EXPECT_FALSE(health->IsAlive());
    EXPECT_FALSE(npc->enabled());
    EXPECT_FALSE(capsule->enabled());
    EXPECT_FALSE(npc->m_Aim);
    EXPECT_FALSE(npc->Aim2);
    EXPECT_EQ(npc->rigidbody()->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(npc->rigidbody()->velocity(), Vec3(0));
    EXPECT_EQ(npc->ActiveAbilityNames(), "Die") << "only the death runs";
    Vec3 dead = npc->transform().position();
    MoveSteps(*npc, 0, 1, 10);
    EXPECT_LT(glm::length(npc->transform().position() - dead), 0.01f) << "a dead controller does not move";

    // Respawn has to bring back the constraints recorded before death, and not merely lift the
    // freeze.
    EventHandler::ExecuteEvent(&go, "OnRespawn");
    EXPECT_TRUE(npc->enabled());
    EXPECT_TRUE(capsule->enabled());
    EXPECT_EQ(npc->rigidbody()->constraints, before);
    EXPECT_FLOAT_EQ(health->m_CurrentHealth, health->m_MaxHealth);
    MoveSteps(*npc, 0, 1, 30);
    EXPECT_GT(npc->transform().position().z, dead.z + 1);
}

TEST_F(RigTest, PlayerRespawnWakesTheControllerBeforeInput) {
    RigidbodyCharacterController* player = Player({0, 0.05f, 0});
    ASSERT_TRUE(player);
    auto* input = player->gameObject().GetComponent<game::PlayerRig::ControllerHandler>();
    GameObject* attacker = engine_.CreateGameObject("Attacker");
    player->gameObject().GetComponent<Health>()->Damage(1000, Vec3(0), Vec3(0), attacker);
    EXPECT_TRUE(input->m_Dead);
    // The stick is pushed while the player is dead and held through the respawn. The body then
    // walks only if both the controller and the input handler, which keeps its own m_Dead flag,
    // are working again.
    Stick(0, 1);
    Vec3 dead = player->transform().position();
    Steps(20);
    EXPECT_LT(glm::length(player->transform().position() - dead), 0.01f);
    EventHandler::ExecuteEvent(&player->gameObject(), "OnRespawn");
    EXPECT_FALSE(input->m_Dead);
    Steps(30);
    EXPECT_GT(player->transform().position().z, dead.z + 1);
}

TEST_F(RigTest, TheDumpShowsControllerStateAndActiveAbilities) {
    // High enough to be still falling after 20 steps, which gives the dump an active ability to
    // show.
    RigidbodyCharacterController* npc = Npc({0, 6, 0});
    ASSERT_TRUE(npc);
    MoveSteps(*npc, 0, 0, 20);
    ASSERT_EQ(npc->ActiveAbilityNames(), "Fall");
    std::string dump = SceneBuilder::Write(npc->gameObject(), true).toJson();
    // The texts have no space after the colon, so they match only JSON written in compact form.
    for (const char* key : {"\"m_Grounded\"", "\"m_Velocity\"", "\"m_ColliderMaterial\"",
                            "\"ActiveAbilities\":\"Fall\"", "\"m_Active\":true"})
        EXPECT_NE(dump.find(key), std::string::npos) << key;
}

TEST_F(RigTest, JumpAndCrouchButtons) {
    RigidbodyCharacterController* player = Player({0, 0.05f, 0});
    ASSERT_TRUE(player);
    auto* jump = player->GetAbility<game::PlayerRig::Abilities::Jump>();
    auto* crouch = player->GetAbility<game::PlayerRig::Abilities::HeightChange>();
    auto* capsule = player->gameObject().GetComponent<CapsuleCollider>();
    ASSERT_TRUE(jump && crouch && capsule);
    Steps(5);
    auto* input = engine_.system<InputSystem>();
    // Held for a single step, so it counts as one press.
    input->PressButton("Jump");
    Steps(1);
    input->ReleaseButton("Jump");
    EXPECT_TRUE(jump->m_Active);
    // The peak is tracked along the way because the body is down again by the end: up and back at
    // 5 m/s takes about one second.
    float top = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        top = std::max(top, player->transform().position().y);
    }
    EXPECT_GT(top, 0.8f) << "5 m/s up reaches about 1.3 m";
    EXPECT_TRUE(player->m_Grounded);
    EXPECT_FALSE(jump->m_Active) << "ends on landing";

    input->PressButton("Crouch");
    Steps(1);
    input->ReleaseButton("Crouch");
    // The capsule's height is read a few steps after the press, once the crouch has taken hold; it
    // goes from 1.6 to 1.0 and back.
    Steps(2);
    EXPECT_TRUE(crouch->m_Active);
    EXPECT_NEAR(capsule->height, 1.0f, 1e-4f);
    input->PressButton("Crouch");
    Steps(1);
    input->ReleaseButton("Crouch");
    Steps(2);
    EXPECT_FALSE(crouch->m_Active) << "the button toggles";
    EXPECT_NEAR(capsule->height, 1.6f, 1e-4f);
}

TEST_F(RigTest, DeepWaterMakesTheBodySwimAtItsDepth) {
    GameObject* water = engine_.CreateGameObject("Pool");
    water->setLayer(4);
    water->transform().setPosition({10, 1, 0});
    auto* volume = water->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    // Centred at y 1 and 4 high, the pool reaches from y -1 to 3, and from z -3 to 3. The body
    // starts half a metre below the surface.
    volume->size = {6, 4, 6};  // surface at y 3
    RigidbodyCharacterController* npc = Npc({10, 2.5f, 0});
    ASSERT_TRUE(npc);
    auto* swim = npc->GetAbility<game::PlayerRig::Abilities::Swim>();
    ASSERT_TRUE(swim);
    MoveSteps(*npc, 0, 0, 120);
    EXPECT_TRUE(swim->m_InWater);
    EXPECT_TRUE(swim->m_Active);
    EXPECT_NEAR(npc->transform().position().y, 3 - swim->m_SwimDepth, 0.15f) << "held at its depth";
    // Swims along +z from the middle past the edge at z 3.
    MoveSteps(*npc, 0, 1, 100);
    EXPECT_FALSE(swim->m_InWater) << "swam out of the pool";
    // Leaving the water clears m_InWater first; the ability gets more steps to end and hand the
    // body back to gravity.
    MoveSteps(*npc, 0, 0, 60);
    EXPECT_FALSE(swim->m_Active);
    EXPECT_TRUE(npc->rigidbody()->useGravity);
}

TEST_F(RigTest, SetRotationRemembersTheYaw) {
    RigidbodyCharacterController* npc = Npc({0, 0.05f, 0});
    ASSERT_TRUE(npc);
    npc->SetRotation(math::AngleAxis(90, math::Up()));
    // Checked before any step, so SetRotation itself must store the yaw.
    EXPECT_NEAR(npc->m_PrevYaw, 90, 0.01f);
    npc->SetPosition({3, 0.05f, 3});
    // The new position has to survive the following steps instead of being overwritten by them.
    Steps(2);
    EXPECT_NEAR(npc->transform().position().x, 3, 0.05f);
}

}  // namespace
}  // namespace rigtest
