// The face probe that repairs displaced hips, and the pool of stand-ins for out-of-sight mobs.
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/npc/CharacterPointManager.h"
#include "game/npc/IsRenderedDummy.h"
#include "game/npc/IsRenderedFace.h"
#include "game/npcworld/NpcWorldFixture.h"

namespace npcworld {
namespace {

class FaceProbeTest : public NpcWorldTest {
protected:
    // A face under the body's chest, drawn where the camera sees it.
    static game::IsRenderedFace* AddFace(Body& b) {
        GameObject* face = GameObject::Create("Face");
        face->transform().SetParent(&b.go->transform().Find("root")->transform(), false);
        auto* renderer = face->AddComponent<SkinnedMeshRenderer>();
        renderer->localBounds = Bounds{{0, 0.6f, 0}, {0.2f, 0.2f, 0.2f}};
        return face->AddComponent<game::IsRenderedFace>();
    }
};

// An offset of 0.3 is tolerated, while 0.8 and -0.6 are repaired, so the distance counts in both
// directions.
TEST_F(FaceProbeTest, DisplacedHipsBringTheBodyBackToFullViewWhenTheFaceIsSeen) {
    const struct {
        float hipsX;
        bool repaired;
    } cases[] = {{0.3f, false}, {0.8f, true}, {-0.6f, true}};
    float x = -4;
    for (const auto& c : cases) {
        Body b = Npc({x, 0, 0});
        x += 4;
        b.probe->AnimatorStop = false;  // only the face acts when the body comes into view
        game::IsRenderedFace* face = AddFace(b);
        ASSERT_NE(face->GrooveTrm.get(), nullptr);
        Frames(2);
        Hide();
        // Turns the controller off first, so that finding it enabled after Show can only come from
        // the repair.
        b.ai->CharaView(false);
        ASSERT_FALSE(b.controller->enabled());
        face->GrooveTrm->setLocalPosition({c.hipsX, 0.95f, 0});
        Show();
        EXPECT_EQ(b.controller->enabled(), c.repaired) << "hips x " << c.hipsX;
        // Takes this body out of the world, so its face cannot react to the Show of the next
        // round.
        b.go->SetActive(false);
    }
}

// The hips are displaced by 0.9, enough for a repair in the test above. The inactive model is what
// changes the outcome: bringing the skeleton back alone would leave a body without its model.
TEST_F(FaceProbeTest, FaceSeenWhileTheModelIsHiddenKeepsTheSkeletonHidden) {
    Body b = Npc({0, 0, 0});
    game::IsRenderedFace* face = AddFace(b);
    b.ai->Mesh = b.go->transform().Find("Mesh")->gameObject();
    b.ai->Root = b.go->transform().Find("root")->gameObject();
    Frames(2);
    Hide();
    b.ai->Mesh->SetActive(false);
    face->GrooveTrm->setLocalPosition({0.9f, 0.95f, 0});
    Show();
    // The face itself is under the skeleton root: the root goes, and with it the face.
    EXPECT_FALSE(b.ai->Root->activeSelf());
}

// The bounds reach from 0 to 1.8 in height, center 0.9 plus and minus 0.9, so a proxy is seen
// about where a standing figure would be. The manager finds its template by the object name.
constexpr const char* kPool = R"({"name": "Pool", "objects": [
  {"name": "ProxyTemplate", "components": [
    {"type": "MeshRenderer", "localBounds": {"center": [0, 0.9, 0], "extents": [0.3, 0.9, 0.3]}},
    {"type": "IsRenderedDummy"}]},
  {"name": "Points", "components": [{"type": "CharacterPointManager", "Dummy": "ProxyTemplate"}]}
]})";

class ProxyPoolTest : public NpcWorldTest {
protected:
    void SetUp() override {
        NpcWorldTest::SetUp();
        ASSERT_TRUE(engine_.scenes().LoadFromText(kPool, "Pool", LoadSceneMode::Additive));
        Frames(1);
        pool_ = game::CharacterPointManager::Instance();
        ASSERT_NE(pool_, nullptr);
    }
    game::CharacterPointManager* pool_ = nullptr;
};

TEST_F(ProxyPoolTest, RegisteredMobGetsItsProxyAndSlotsOutsideThePoolAreRefused) {
    Body mob = Npc({3, 0, 4});
    GameObject* proxy = pool_->Add(mob.go, 5);
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->activeSelf());
    EXPECT_EQ(proxy->transform().position(), Vec3(3, 0, 4));
    EXPECT_EQ(proxy->GetComponent<game::IsRenderedDummy>()->MobObj.get(), mob.go);

    for (const int gid : {-3, 151, 400}) EXPECT_EQ(pool_->Add(mob.go, gid), nullptr) << gid;
    // The turn counter stays inside the pool whatever the last registration was.
    Frames(3);
    EXPECT_GE(pool_->UpdateCnt, 0);
    EXPECT_LT(pool_->UpdateCnt, game::CharacterPointManager::kProxyCount);

    // Registering null frees the slot: the proxy is switched off and forgets its mob, so it cannot
    // move or wake one that has left.
    EXPECT_EQ(pool_->Add(nullptr, 5), nullptr);
    EXPECT_FALSE(proxy->activeSelf());
    EXPECT_EQ(proxy->GetComponent<game::IsRenderedDummy>()->MobObj.get(), nullptr);
}

TEST_F(ProxyPoolTest, UnseenProxyWalksTheMobsPointPatrolAndHandsThePlaceBackWhenSeen) {
    Hide();
    Body mob = Npc({0, 0, 0});
    GameObject* a = engine_.CreateGameObject("A");
    GameObject* b = engine_.CreateGameObject("B");
    a->transform().setPosition({0, 0, 0});
    b->transform().setPosition({0, 0, 6});
    mob.ai->PatrolPoint = game::SharedData<game::CharacterAI::TransformList>::Make(
        {Ref<Transform>(&a->transform()), Ref<Transform>(&b->transform())});
    mob.ai->isPatrolMode = game::CharacterAI::PatrolMode::Point;
    mob.ai->Patrol = true;
    mob.ai->PatrolLoop = false;
    // Index 1 matches the target B, so the proxy starts at A and heads for the last point straight
    // away.
    mob.ai->isPatroled = 1;
    mob.ai->Agent_Target = &b->transform();
    mob.ai->Speed = 0.5f;
    GameObject* proxy = pool_->Add(mob.go, 0);
    ASSERT_NE(proxy, nullptr);
    // The mob is inactive from here on, so the proxy alone moves and writes the end of the patrol
    // into the mob's behaviour component.
    mob.go->SetActive(false);
    // At 5 m/s it comes within 1 m of the last point in under a second, and a one-way patrol ends there.
    Seconds(1.5f);
    EXPECT_NEAR(proxy->transform().position().z, 5, 0.15f);
    EXPECT_TRUE(mob.ai->PatrolEnd);
    EXPECT_FALSE(mob.ai->Patrol);

    Show();
    EXPECT_FALSE(proxy->activeSelf());
    EXPECT_TRUE(mob.go->activeSelf());
    // The mob itself never left z 0. Its new z of about 5, which is 6 less the arrival distance of
    // 1, is the proxy's place handed over.
    EXPECT_NEAR(mob.go->transform().position().z, 5, 0.15f);
}

}  // namespace
}  // namespace npcworld
