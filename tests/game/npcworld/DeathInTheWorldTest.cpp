// Death among the NPCs: far dead bodies are culled, the player's kills are counted (and no one
// else's), and an escort follows its charge onto a seat only from closer than the square root of 20.
#include "game/character/CharacterStatus.h"
#include "game/character/SitObject.h"
#include "game/character/rig/Abilities/Sit.h"
#include "game/character/rig/CharacterHealth.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SystemManager.h"
#include "game/npcworld/NpcWorldFixture.h"

namespace npcworld {
namespace {

using game::PlayerRig::Abilities::Sit;

class DeathInTheWorldTest : public NpcWorldTest {
protected:
    void SetUp() override {
        NpcWorldTest::SetUp();
        GameObject* manager = engine_.CreateGameObject("SystemManager");
        world = manager->AddComponent<game::SystemManager>();
        // Only its fields are used here: the frame slot stays where the test puts it.
        world->setEnabled(false);
        game::SystemManager::FrameCnt = 0;
    }
    void Kill(Body& b, GameObject* by) { b.health->Damage(1000, Vec3(0), Vec3(0), by); }

    game::SystemManager* world = nullptr;
};

TEST_F(DeathInTheWorldTest, ADeadBodyFarFromThePlayerLosesItsSkeletonThenItsMesh) {
    struct Case {
        float away;
        bool mesh, root;
    };
    for (Case c : {Case{10, true, true}, Case{20, true, false}, Case{31, false, false}}) {
        SCOPED_TRACE(c.away);
        Body b = Npc({0, 0, 0});
        GameObject* enemy = engine_.CreateGameObject("Enemy");
        enemy->setTag("Enemy");
        Frames(2);
        Kill(b, enemy);
        ASSERT_TRUE(b.ragdoll->isRagDoll);
        const Vec3 hips = b.ragdoll->LimbBone(game::RagdollGenerater::kLimbHips)->position();
        world->Mx = hips.x + c.away;
        world->Mz = hips.z;
        b.ragdoll->RagdollCount = game::RagdollGenerater::kCullAfterSeconds;
        Frames(1);
        EXPECT_EQ(b.ai->Mesh->activeSelf(), c.mesh);
        EXPECT_EQ(b.ai->Root->activeSelf(), c.root);
        engine_.Destroy(b.go);
        Frames(1);
    }
}

TEST_F(DeathInTheWorldTest, OnlyThePlayersKillsAreCounted) {
    Body player = Npc({-3, 0, 0});
    player.go->setTag("Player");
    world->m_Character = player.go;
    Body killer = Npc({3, 0, 0});
    killer.go->setTag("Enemy");
    Body a = Npc({0, 0, 2});
    Body b = Npc({0, 0, 4});
    Frames(2);
    const int before = game::SaveGameManager::KillCnt;
    Kill(a, killer.go);
    EXPECT_EQ(game::SaveGameManager::KillCnt, before) << "one NPC killing another";
    Kill(b, player.go);
    EXPECT_EQ(game::SaveGameManager::KillCnt, before + 1);
}

TEST_F(DeathInTheWorldTest, AnEscortFollowsOntoTheSeatOnlyFromCloserThanTheSquareRootOf20) {
    struct Case {
        float z;  // the escort stands at (4, 0, z) from the seated one at the origin
        bool follows;
    };
    for (Case c : {Case{2, false}, Case{1.9f, true}}) {
        SCOPED_TRACE(c.z);
        GameObject* benchObject = engine_.CreateGameObject("Bench");
        benchObject->transform().setPosition(Vec3(0, 0, 6));
        auto* bench = benchObject->AddComponent<game::SitObject>();
        for (const char* name : {"SitPosition", "Place0", "Place1"}) {
            GameObject* point = engine_.CreateGameObject(name);
            point->transform().SetParent(&benchObject->transform(), false);
            if (name[0] == 'S') {
                bench->SitPosition = &point->transform();
            } else {
                point->transform().setLocalPosition(Vec3(name[5] == '0' ? -0.4f : 0.4f, 0, 0));
                bench->SitPoints.emplace_back(&point->transform());
            }
        }
        bench->SitNearDefender = true;
        bench->Awake();
        Body seated = Npc({0, 0, 0});
        Body escort = Npc({4, 0, c.z}, true);
        Frames(2);
        seated.go->GetComponent<game::CharacterStatus>()->AddDefenderChara(escort.go);
        // The seated one is measured where it stands as it sits down (it walks in, being in view).
        auto* sit = seated.go->GetComponent<Sit>();
        sit->SetSitObject(bench);
        sit->StartAbility();
        ASSERT_TRUE(sit->m_Active);
        EXPECT_TRUE(escort.ai->isDefendCharaSit);
        EXPECT_EQ(escort.go->GetComponent<Sit>()->m_Active, c.follows);
        engine_.Destroy(seated.go);
        engine_.Destroy(escort.go);
        engine_.Destroy(benchObject);
        Frames(1);
    }
}

}  // namespace
}  // namespace npcworld
