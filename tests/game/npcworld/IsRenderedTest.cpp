// The visibility probe: what a body drops when no camera sees it, how its agent drags it along, and
// what comes back when it is seen again.
#include "game/character/rig/Abilities/Swim.h"
#include "game/npcworld/NpcWorldFixture.h"

namespace npcworld {
namespace {

// The state a body must be back in once its simplification is undone. The capsule has to be solid
// again, not a trigger, and the rigidbody dynamic with only its rotation frozen, so physics can
// move the body but not tip it over. The checks are EXPECTs, so one failure still lets the rest
// report.
void ExpectFullDetail(const Body& b) {
    EXPECT_TRUE(b.animator->enabled());
    EXPECT_TRUE(b.controller->enabled());
    EXPECT_TRUE(b.capsule->enabled());
    EXPECT_FALSE(b.capsule->isTrigger);
    EXPECT_FALSE(b.rb->isKinematic);
    EXPECT_EQ(b.rb->constraints, RigidbodyConstraints::FreezeRotation);
}

TEST_F(NpcWorldTest, UnseenBodyDropsAnimationControllerAndPhysicsAndGetsThemBackWhenSeen) {
    Body b = Npc({0, 0, 0});
    ASSERT_NE(b.probe, nullptr);
    ASSERT_NE(b.agent, nullptr);
    // The body needs a few frames in view first; the two asserts after them make sure that what is
    // found off after Hide was on before it.
    Frames(2);
    ASSERT_TRUE(b.probe->_isRendered);
    ASSERT_TRUE(b.animator->enabled());

    Hide();
    EXPECT_FALSE(b.probe->_isRendered);
    EXPECT_FALSE(b.animator->enabled());
    EXPECT_FALSE(b.controller->enabled());
    EXPECT_FALSE(b.capsule->enabled());
    // With its capsule off the body could not rest on the floor, so every axis is frozen and the
    // agent, which updates the position, is what moves it.
    EXPECT_EQ(b.rb->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(b.probe->isNavMesh);
    EXPECT_TRUE(b.agent->updatePosition);

    Show();
    EXPECT_TRUE(b.probe->_isRendered);
    ExpectFullDetail(b);
}

TEST_F(NpcWorldTest, OffScreenWalkerRunsFourTimesItsSpeedAtMostTen) {
    // The expected values fit four times the speed, held between 4 and 10: 0.5 gives 2 and is
    // lifted to 4, 0 is lifted to 4, 1.5 gives 6, and 3 gives 12 and is cut to 10.
    const struct { float speed, offscreen; } cases[] = {{0.5f, 4}, {0, 4}, {1.5f, 6}, {3, 10}};
    float x = -6;
    for (const auto& c : cases) {
        Body b = Npc({x, 0, 0});
        // Earlier bodies stay in the world, so each case stands 4 m from the last, at x -6, -2, 2
        // and 6.
        x += 4;
        ASSERT_NE(b.agent, nullptr);
        // The speed is set before the body is hidden, because the value found at that moment is
        // both raised and kept in SpdBU for the way back.
        b.agent->speed = c.speed;
        Frames(2);
        Hide();
        EXPECT_FLOAT_EQ(b.agent->speed, c.offscreen) << "speed " << c.speed;
        EXPECT_FLOAT_EQ(b.probe->SpdBU, c.speed);
        Show();
        EXPECT_FLOAT_EQ(b.agent->speed, c.speed) << "speed " << c.speed;
    }
}

// Seen again without a path, the walker once kept its raised speed, and each later trip off screen
// raised it again. Its avoidance, dropped off screen, comes back the same way.
TEST_F(NpcWorldTest, SpeedComesBackWhenSeenWithOrWithoutAPathAndNeverRatchets) {
    for (const bool withPath : {true, false}) {
        Body b = Npc({withPath ? -3.0f : 3.0f, 0, 0});
        ASSERT_NE(b.agent, nullptr);
        b.agent->speed = 0.5f;
        // A level other than NoObstacleAvoidance, so that both the drop off screen and the return
        // can be seen.
        b.agent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::MedQualityObstacleAvoidance;
        Frames(2);
        // One trip would not show a speed that stays raised. If 4 were kept after the first, the
        // second would make it 16, cut to 10, and the check for 4 would fail.
        for (int trip = 0; trip < 3; ++trip) {
            Hide();
            ASSERT_FLOAT_EQ(b.agent->speed, 4) << "trip " << trip;
            ASSERT_EQ(b.agent->obstacleAvoidanceType, engine::ObstacleAvoidanceType::NoObstacleAvoidance);
            if (withPath) {
                // The goal is far enough to keep the path alive over the one hidden frame: at 4
                // m/s a frame of 1/50 s covers only 0.08 m of the 12 m.
                ASSERT_TRUE(b.agent->SetDestination(b.go->transform().position() + Vec3(0, 0, 12)));
            } else {
                b.agent->ResetPath();
            }
            Frames(1);
            ASSERT_EQ(b.agent->hasPath(), withPath);
            Show();
            EXPECT_FLOAT_EQ(b.agent->speed, 0.5f) << (withPath ? "with" : "without") << " a path, trip " << trip;
            EXPECT_EQ(b.agent->obstacleAvoidanceType, engine::ObstacleAvoidanceType::MedQualityObstacleAvoidance);
            EXPECT_FALSE(b.probe->speedRaised());
        }
    }
}

TEST_F(NpcWorldTest, HiddenWalkerIsCarriedByItsAgentAtTheRaisedSpeed) {
    Body b = Npc({0, 0, 0});
    ASSERT_NE(b.agent, nullptr);
    b.agent->speed = 0.5f;
    Frames(5);
    Hide();
    const Vec3 from = b.go->transform().position();
    ASSERT_TRUE(b.agent->SetDestination(from + Vec3(0, 0, 15)));
    // 75 frames. At the raised 4 m/s the walker covers at most 6 m, so it cannot reach its goal 15
    // m away, and the bound of 3 m below leaves room for it to get up to speed.
    Seconds(1.5f);
    const float walked = b.go->transform().position().z - from.z;
    // At its own 0.5 m/s it would not pass 0.75 m.
    EXPECT_GT(walked, 3.0f);
    // The body is still frozen and its controller still off after the walk, so neither of them can
    // have carried it.
    EXPECT_EQ(b.rb->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(b.controller->enabled());
}

TEST_F(NpcWorldTest, BodyWithoutTheSimplificationKeepsAnimatingButFollowsTheNotices) {
    Body b = Npc({0, 0, 0});
    // This flag lets the probe simplify the body. It is cleared before Hide, and _isRendered must
    // go on following the camera without it.
    b.probe->AnimatorStop = false;
    Frames(2);
    Hide();
    EXPECT_FALSE(b.probe->_isRendered);
    EXPECT_TRUE(b.animator->enabled());
    EXPECT_TRUE(b.controller->enabled());
    EXPECT_TRUE(b.capsule->enabled());
    Show();
    EXPECT_TRUE(b.probe->_isRendered);
}

TEST_F(NpcWorldTest, SwimmingNpcKeepsItsPhysicsOffScreen) {
    Body b = Npc({0, 0, 0});
    auto* swim = b.go->GetComponent<game::PlayerRig::Abilities::Swim>();
    ASSERT_NE(swim, nullptr);
    Frames(2);
    // The ability is only marked active, not started, and this comes before Hide because the probe
    // looks at it as the body leaves the view. The animator may still stop, but the capsule and
    // the free rigidbody must stay.
    swim->m_Active = true;
    Hide();
    EXPECT_FALSE(b.animator->enabled());
    EXPECT_TRUE(b.capsule->enabled());
    EXPECT_NE(b.rb->constraints, RigidbodyConstraints::FreezeAll);
}

TEST_F(NpcWorldTest, BodyTaggedPlayerIsNeverSimplified) {
    Body b = Npc({0, 0, 0});
    Frames(2);
    // The tag changes after the body has started, so the probe has to go by the tag as it stands
    // when the body leaves the view.
    b.go->setTag("Player");
    Hide();
    EXPECT_FALSE(b.probe->_isRendered);
    EXPECT_TRUE(b.animator->enabled());
    EXPECT_TRUE(b.controller->enabled());
}

TEST_F(NpcWorldTest, StopBecamePinsTheBodyInFullDetailUntilStartBecame) {
    Body b = Npc({0, 0, 0});
    Frames(2);
    Hide();
    // Called while the body is hidden, so the animator must come back within the call, without
    // waiting for the camera.
    b.probe->StopBecame();
    EXPECT_FALSE(b.probe->AnimatorStop);
    EXPECT_TRUE(b.animator->enabled());
    Show();
    Hide();
    EXPECT_TRUE(b.animator->enabled());
    // The simplification is looked for only after another trip through the view, since the probe
    // acts when visibility changes.
    b.probe->StartBecame();
    Show();
    Hide();
    EXPECT_FALSE(b.animator->enabled());
}

// A dead body is laid down again unless it already lies limp with its animator off.
TEST_F(NpcWorldTest, DeadNpcComingIntoViewIsMadeARagdollAgain) {
    const struct {
        bool limp, animatorOn, replay;
    } cases[] = {{false, false, true}, {false, true, true}, {true, true, true}, {true, false, false}};
    float x = -6;
    for (const auto& c : cases) {
        Body b = Npc({x, 0, 0});
        x += 4;
        ASSERT_NE(b.health, nullptr);
        ASSERT_NE(b.ragdoll, nullptr);
        Frames(2);
        Hide();
        // Health is written directly instead of going through Damage, so no death handling touches
        // the ragdoll. All three values are set after Hide, which itself turns the animator off
        // and would undo the cases that want it on.
        b.health->m_CurrentHealth = 0;
        b.ragdoll->isRagDoll = c.limp;
        b.animator->setEnabled(c.animatorOn);
        // Logged searches all recent entries, so a replay line left by an earlier case would count
        // for this one.
        Log::ClearRecent();
        Show();
        EXPECT_EQ(Logged("Ragdoll Replay"), c.replay) << "limp " << c.limp << " animator " << c.animatorOn;
        EXPECT_TRUE(b.ragdoll->isRagDoll);
        // The body is not brought back to life: its controller stays off.
        EXPECT_FALSE(b.controller->enabled());
        b.go->SetActive(false);  // out of the next case's notices
    }
}

TEST_F(NpcWorldTest, ComingIntoViewEndsCoarseStepping) {
    Body b = Npc({0, 0, 0});
    ASSERT_NE(b.ai, nullptr);
    Frames(2);
    Hide();
    // The behaviour component is disabled in this fixture, so only the probe can put these two
    // fields back.
    b.ai->LoopControl = true;
    b.ai->LoopControlBai = 150;
    Show();
    EXPECT_FALSE(b.ai->LoopControl);
    EXPECT_EQ(b.ai->LoopControlBai, 1);
}

}  // namespace
}  // namespace npcworld

namespace npcworld {
namespace {

// Writes one whole body as scene text, with the probe's two flags set from the load on. The probe
// sits beside the renderer on the Mesh child and has to find its character on the parent. The name
// is spliced in unescaped, so it must be plain text.
std::string BodyText(const std::string& name, float x) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0], "components": [
        {"type": "Rigidbody", "mass": 60},
        {"type": "CapsuleCollider", "center": [0, 0.8, 0], "radius": 0.3, "height": 1.6},
        {"type": "Animator", "controller": "characters/Humanoid"},
        {"type": "AnimatorMonitor"},
        {"type": "Health"},
        {"type": "CharacterStatus"},
        {"type": "RigidbodyCharacterController"},
        {"type": "NavMeshAgent", "radius": 0.3, "height": 1.8},
        {"type": "AIAgent"}],
      "children": [{"name": "Mesh", "components": [
        {"type": "SkinnedMeshRenderer", "localBounds": {"center": [0, 0.85, 0], "extents": [0.35, 0.9, 0.35]}},
        {"type": "IsRendered", "AnimatorStop": true, "StopAnimatorAfterStart": true}]}]})";
}

// A body nobody has seen 2 s after it was made is switched off; one in view keeps going.
TEST_F(NpcWorldTest, BodyNotSeenTwoSecondsAfterItsCreationIsSwitchedOff) {
    const std::string text =
        R"({"name": "Late", "objects": [)" + BodyText("InView", 0) + "," + BodyText("Behind", 0) + "]}";
    ASSERT_TRUE(engine_.scenes().LoadFromText(text, "Late", LoadSceneMode::Additive));
    GameObject* behind = nullptr;
    std::vector<game::IsRendered*> probes;
    engine_.FindObjectsOfType(probes);
    // No frame has run yet, so this search relies on m_Character being linked by the load itself.
    for (game::IsRendered* p : probes)
        if (p->m_Character && p->m_Character->name() == "Behind") behind = p->m_Character.get();
    ASSERT_NE(behind, nullptr);
    // Moved before the first frame, so the camera at z -8 never sees it, not even once.
    behind->transform().setPosition({0, 0, -20});  // behind the camera
    // 110 frames, ten more than two seconds take.
    Seconds(2.2f);
    for (game::IsRendered* p : probes) {
        GameObject* body = p->m_Character.get();
        ASSERT_NE(body, nullptr);
        // Both bodies go through the same checks, so a time limit that ignored visibility would
        // fail on the one in view.
        const bool off = body == behind;
        EXPECT_EQ(body->GetComponent<Animator>()->enabled(), !off) << body->name();
        EXPECT_EQ(body->GetComponent<game::PlayerRig::RigidbodyCharacterController>()->enabled(), !off);
        EXPECT_EQ(body->GetComponent<CapsuleCollider>()->enabled(), !off);
        EXPECT_EQ(body->GetComponent<Rigidbody>()->isKinematic, off);
    }
}

}  // namespace
}  // namespace npcworld

namespace npcworld {
namespace {

// Absent parts are skipped: a probe on a lone renderer (no animator, controller, agent or record)
// only follows the notices.
TEST_F(NpcWorldTest, ProbeWithoutACharacterOnlyFollowsTheNotices) {
    ASSERT_TRUE(engine_.scenes().LoadFromText(R"({"name": "Lone", "objects": [{"name": "Sign", "components": [
        {"type": "MeshRenderer", "localBounds": {"center": [0, 1, 0], "extents": [0.5, 0.5, 0.5]}},
        {"type": "IsRendered", "AnimatorStop": true, "StopAnimatorAfterStart": true}]}]})",
                                              "Lone", LoadSceneMode::Additive));
    std::vector<game::IsRendered*> probes;
    engine_.FindObjectsOfType(probes);
    ASSERT_EQ(probes.size(), 1u);
    Frames(2);
    EXPECT_TRUE(probes[0]->_isRendered);
    Hide();
    EXPECT_FALSE(probes[0]->_isRendered);
    // Takes the hidden probe past the two-second mark, which it must pass with no body to switch
    // off.
    Seconds(2.5f);
    Show();
    EXPECT_TRUE(probes[0]->_isRendered);
    probes[0]->StopBecame();
    probes[0]->FallOnInvoke();
    probes[0]->UnLockFreezePositionYInvoke();
    EXPECT_FALSE(probes[0]->SetDummyReplace());
}

}  // namespace
}  // namespace npcworld
