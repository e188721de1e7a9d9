// The NPC body template: the children every NPC body needs and the links its probe and behaviour
// component find on it.
#include "engine/core/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/AIAgent.h"
#include "game/character/rig/Abilities/Fall.h"
#include "game/character/rig/Abilities/Ride.h"
#include "game/character/rig/Abilities/Swim.h"
#include "game/npcworld/NpcWorldFixture.h"

namespace npcworld {
namespace {

// The behaviour component is left on here, unlike the fixture's default, so it runs during the
// frames before its links are read.
TEST_F(NpcWorldTest, TemplateBodyHasItsModelSkeletonAndEveryLinkOfItsProbe) {
    Body b = Npc({0, 0, 0}, true);
    ASSERT_NE(b.go, nullptr);
    ASSERT_NE(b.probe, nullptr);
    Frames(3);
    ASSERT_NE(b.ai, nullptr);
    ASSERT_NE(b.ai->Mesh.get(), nullptr);
    EXPECT_EQ(b.ai->Mesh->name(), "Mesh");
    ASSERT_NE(b.ai->Root.get(), nullptr);
    EXPECT_EQ(b.ai->Root->name(), "root");
    EXPECT_EQ(b.ai->m_IsRendered.get(), b.probe);

    // Links are compared with the components fetched from this very body, so one that led to
    // another object's part of the same type would fail. The bridge and the three abilities are
    // checked for presence only.
    const game::IsRendered& p = *b.probe;
    EXPECT_EQ(p.m_Character.get(), b.go);
    EXPECT_EQ(p.m_Animator.get(), b.animator);
    EXPECT_EQ(p.m_RigidbodyCC.get(), b.controller);
    EXPECT_EQ(p.m_Rigidbody.get(), b.rb);
    EXPECT_EQ(p.m_CapsureCollider.get(), b.capsule);
    EXPECT_EQ(p.m_NavMeshAgent.get(), b.agent);
    EXPECT_NE(p.m_NavMeshAgentBridge.get(), nullptr);
    EXPECT_EQ(p.m_CharacterAI.get(), b.ai);
    EXPECT_EQ(p.m_Health.get(), b.health);
    EXPECT_EQ(p.m_RagdollGenerater.get(), b.ragdoll);
    EXPECT_NE(p.m_Fall.get(), nullptr);
    EXPECT_NE(p.m_Swim.get(), nullptr);
    EXPECT_NE(p.m_Ride.get(), nullptr);
    EXPECT_TRUE(p.isNavMesh);
    const auto* status = b.go->GetComponent<game::CharacterStatus>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(p.m_CharaStatus.get(), status);
    EXPECT_EQ(status->m_SkinnedMeshBody.get(), b.go->transform().Find("Mesh")->GetComponent<SkinnedMeshRenderer>());
    // Asking the animator for bones by their humanoid role shows that the skeleton is mapped, not
    // merely present as child objects.
    EXPECT_NE(b.animator->GetBoneTransform(HumanBodyBones::Hips), nullptr);
    EXPECT_NE(b.animator->GetBoneTransform(HumanBodyBones::Head), nullptr);
}

TEST_F(NpcWorldTest, TheGreetingVolumeIsOnWhileTheModelIsShown) {
    Body b = Npc({0, 0, 0}, true);
    Frames(3);
    engine::Transform* volume = b.go->transform().Find("GreetingVolume");
    ASSERT_NE(volume, nullptr);
    auto* sphere = volume->gameObject().GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    // As a trigger the volume notices who enters it without pushing anyone away.
    EXPECT_TRUE(sphere->isTrigger);
    EXPECT_EQ(volume->gameObject().layer(), Layers::NameToLayer("Ignore Raycast"));
    EXPECT_TRUE(sphere->enabled());
    // No frame runs between the call and the check, so VisibleMesh itself must switch the sphere,
    // in both directions.
    b.ai->VisibleMesh(false);  // hidden beyond the distance box: nobody can be near enough to be greeted
    EXPECT_FALSE(sphere->enabled());
    b.ai->VisibleMesh(true);
    EXPECT_TRUE(sphere->enabled());
}

}  // namespace
}  // namespace npcworld
