// The mission volumes of the sports lessons and the jet-pack girl's company, on rig bodies.
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/Abilities/GenericAnime.h"
#include "game/character/rig/Abilities/Ride.h"
#include "game/core/SystemManager.h"
#include "game/rig/RigFixture.h"
#include "game/world/JetAoiTrophyTrigger.h"
#include "game/world/TaiikuRunTrophyTrigger.h"
#include "game/world/TrophyManager.h"
#include "game/world/TrophyTrigger.h"

namespace {

using namespace rigtest;
using ID = game::Trophy::ID;

// Checks which bodies clear a mission when they enter its volume, and how the jet-pack girl's
// trigger counts up to her own. The fixture sets up the world's clock and a mission table; each
// test dresses one player body, calls OnTriggerEnter by hand and reads the outcome through
// MissionCheck. A cleared row stays cleared, so refusals have to be tested before the entry that
// succeeds, or the row reset by hand. The derived fixture drives Update itself, writing the frame
// slot and the player's position between calls.
class MissionTriggersTest : public RigTest {
protected:
    void SetUp() override {
        RigTest::SetUp();
        world = engine_.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
        missions = engine_.CreateGameObject("TrophyManager")->AddComponent<game::TrophyManager>();
        // The order matters: tests reach rows by position, 0 for the marathon and 3 for the girl's
        // run.
        missions->trophys = {
            {ID::Jugyou_Taiiku_Marathon}, {ID::Jugyou_Taiiku_Ballet}, {ID::Jugyou_Taiiku_Swim}, {ID::JetAoiRun}};
    }
    // The player's body in a costume: its object's name says which.
    engine::Collider& Wearing(const std::string& costume) {
        // Also fills controller, so a test must call this before it asks for an ability. Rules
        // about costume read the object's name, and the tag marks the body as the player's.
        RigidbodyCharacterController* body = Player({0, 0.05f, 0});
        body->gameObject().setName(costume);
        body->gameObject().setTag("Player");
        controller = body;
        return *body->gameObject().GetComponent<engine::Collider>();
    }
    template <typename T>
    T* Volume(int mission) {
        // The number picks the mission: 4 is the marathon, 5 the ballet and 6 the swimming. Each
        // call makes a new volume.
        T* v = engine_.CreateGameObject("Volume")->AddComponent<T>();
        v->m_trophy = mission;
        return v;
    }
    bool Cleared(ID id) const { return missions->MissionCheck(id); }

    game::SystemManager* world = nullptr;
    game::TrophyManager* missions = nullptr;
    RigidbodyCharacterController* controller = nullptr;
};

TEST_F(MissionTriggersTest, TheMarathonVolumeCountsTheJerseyFromHalfPastEight) {
    engine::Collider& jersey = Wearing("Boku_Jaji");
    auto* marathon = Volume<game::TrophyTrigger>(4);
    // GameTime runs in seconds, so 60 less than the 08:30 start is one minute early.
    world->GameTime = game::TrophyTrigger::kMarathonStart - 60;  // 08:29
    marathon->OnTriggerEnter(jersey);
    EXPECT_FALSE(Cleared(ID::Jugyou_Taiiku_Marathon));
    world->GameTime = game::TrophyTrigger::kMarathonStart;
    // From here one condition at a time is broken and then restored, so each refusal has a single
    // cause.
    jersey.gameObject().setTag("Character 1");
    marathon->OnTriggerEnter(jersey);
    EXPECT_FALSE(Cleared(ID::Jugyou_Taiiku_Marathon)) << "only the player counts";
    jersey.gameObject().setTag("Player");
    jersey.isTrigger = true;
    marathon->OnTriggerEnter(jersey);
    EXPECT_FALSE(Cleared(ID::Jugyou_Taiiku_Marathon)) << "a trigger collider is no body";
    jersey.isTrigger = false;
    auto* ride = controller->GetAbility<game::PlayerRig::Abilities::Ride>();
    ASSERT_NE(ride, nullptr);
    ride->m_Active = true;  // on a horse
    marathon->OnTriggerEnter(jersey);
    // The volume without hours is tried as well, since the rule about riding holds for both kinds.
    Volume<game::TaiikuRunTrophyTrigger>(4)->OnTriggerEnter(jersey);
    EXPECT_FALSE(Cleared(ID::Jugyou_Taiiku_Marathon)) << "only on foot";
    ride->m_Active = false;
    marathon->OnTriggerEnter(jersey);
    EXPECT_TRUE(Cleared(ID::Jugyou_Taiiku_Marathon));
    // The volume at any hour takes the same jersey; the swimming one wants a swimsuit.
    missions->trophys[0].Clear = false;
    // Midnight lies before the marathon's start, so a clear now can only come from a volume that
    // ignores the clock.
    world->GameTime = 0;
    Volume<game::TaiikuRunTrophyTrigger>(4)->OnTriggerEnter(jersey);
    EXPECT_TRUE(Cleared(ID::Jugyou_Taiiku_Marathon));
    Volume<game::TaiikuRunTrophyTrigger>(6)->OnTriggerEnter(jersey);
    Volume<game::TrophyTrigger>(6)->OnTriggerEnter(jersey);
    EXPECT_FALSE(Cleared(ID::Jugyou_Taiiku_Swim));
}

TEST_F(MissionTriggersTest, TheSwimmingVolumeCountsASwimsuit) {
    engine::Collider& swimsuit = Wearing("swim_otoko");
    // The timed volume goes first: after the other one has cleared the mission, this refusal could
    // no longer be seen.
    Volume<game::TrophyTrigger>(6)->OnTriggerEnter(swimsuit);
    EXPECT_FALSE(Cleared(ID::Jugyou_Taiiku_Swim)) << "the timed volume has no swimming rule";
    Volume<game::TaiikuRunTrophyTrigger>(6)->OnTriggerEnter(swimsuit);
    EXPECT_TRUE(Cleared(ID::Jugyou_Taiiku_Swim));
}

TEST_F(MissionTriggersTest, TheBalletVolumeClearsAndSpinsOnTheFirstEntryAndStopsTheSpinOnTheNext) {
    engine::Collider& swan = Wearing("MobGirl_Hakutyou");
    auto* ballet = Volume<game::TrophyTrigger>(5);
    auto* dance = controller->GetAbility<game::PlayerRig::Abilities::GenericAnime>();
    ASSERT_NE(dance, nullptr);
    ballet->OnTriggerEnter(swan);
    EXPECT_TRUE(Cleared(ID::Jugyou_Taiiku_Ballet));
    EXPECT_TRUE(dance->m_Active) << "the spin dance";
    // Lets the dance run for two steps, so the second entry meets one already under way.
    Steps(2);
    ballet->OnTriggerEnter(swan);
    EXPECT_FALSE(dance->m_Active);
    ballet->OnTriggerEnter(swan);
    EXPECT_TRUE(dance->m_Active) << "every second entry spins again; the mission stays cleared";
}

class JetAoiTest : public MissionTriggersTest {
protected:
    void SetUp() override {
        MissionTriggersTest::SetUp();
        girl = engine_.CreateGameObject("JetAoi");
        status = girl->AddComponent<game::CharacterStatus>();
        trigger = girl->AddComponent<game::JetAoiTrophyTrigger>();
    }
    // One cycle of the frame-slot counter; the count moves on slots 1, 10 and 20.
    void Cycle() {
        // FrameCnt is static and set by hand here, because the engine is not stepped. Slots 0 to
        // 30 include the three counting slots, so a full cycle can add 3.
        for (int slot = 0; slot < 31; ++slot) {
            game::SystemManager::FrameCnt = slot;
            trigger->Update();
        }
    }
    engine::GameObject* girl = nullptr;
    game::CharacterStatus* status = nullptr;
    game::JetAoiTrophyTrigger* trigger = nullptr;
};

TEST_F(JetAoiTest, TheCountGrowsNearAndSeenHoldsUnseenAndFallsBackAway) {
    // Seen (no render probe says otherwise), within reach: three a cycle, cleared at SecMac 3.
    world->cPos = engine::Vec3(2, 0, 0);  // 4, below 7
    // Slot 1 is a counting slot, so this single Update takes the count from 0 to 1.
    game::SystemManager::FrameCnt = 1;
    trigger->Update();
    EXPECT_TRUE(trigger->TrophyCheckedOnStart);
    EXPECT_FLOAT_EQ(trigger->SecCnt, 1);
    // Unseen: the count holds where it is.
    auto* mesh = girl->AddComponent<engine::SkinnedMeshRenderer>();
    // With a body mesh set, the trigger can tell that the girl is not being drawn; with none it
    // takes her as seen.
    status->m_SkinnedMeshBody = engine::Ref<engine::SkinnedMeshRenderer>(mesh);
    Cycle();
    EXPECT_FLOAT_EQ(trigger->SecCnt, 1);
    // Distances are compared squared: 3 * 3 = 9 is over the limit of 7, while 2 * 2 = 4 is under
    // it.
    world->cPos = engine::Vec3(3, 0, 0);  // 9: too far
    game::SystemManager::FrameCnt = 10;
    trigger->Update();
    EXPECT_FLOAT_EQ(trigger->SecCnt, 0);
    status->m_SkinnedMeshBody = nullptr;
    world->cPos = engine::Vec3(2, 0, 0);
    // The count starts from 0 again, so slots 1, 10 and 20 bring it to exactly 3 and the mission
    // clears on the last of them.
    Cycle();
    EXPECT_TRUE(Cleared(ID::JetAoiRun));
    EXPECT_FALSE(trigger->enabled());
}

TEST_F(JetAoiTest, ItSwitchesOffWhenTheMissionIsDoneOrTheBodyHasNoRecord) {
    // Row 3 is JetAoiRun; the first Update finds it cleared and disables the trigger.
    missions->trophys[3].Clear = true;
    trigger->Update();
    EXPECT_FALSE(trigger->enabled());
    engine::GameObject* bare = engine_.CreateGameObject("Bare");
    auto* orphan = bare->AddComponent<game::JetAoiTrophyTrigger>();
    orphan->Update();
    EXPECT_FALSE(orphan->enabled());
}

}  // namespace
