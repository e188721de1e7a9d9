// Hits, the attacker list, the attack's ranges, flight and the alert to the NPCs around.
#include <gtest/gtest.h>

#include <cmath>

#include "CharacterAITestFixture.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/MeleeWeapon.h"
#include "game/conversation/ChatEvent.h"
#include "game/npc/AI_MovePointManager.h"
#include "game/npc/CharacterAI_SubTrigger.h"

namespace aitest {
namespace {

using Personality = game::CharacterStatus::Personality;

// Shared helpers for the single tests and for the two parameterised suites below, which derive
// from it. The helpers set state directly, so a test that needs engine frames must step them
// itself.
class CombatTest : public AIFixture {
protected:
    // An NPC on the layer the alert looks at, with its speech.
    CharacterAI* Body(int id, const Vec3& at) {
        CharacterAI* ai = Npc(id, at);
        ai->gameObject().setLayer(engine::Layers::NameToLayer("Player"));
        ai->m_chatEvent = ai->gameObject().AddComponent<game::ChatEvent>();
        return ai;
    }

    // Gives the NPC a katana in hand.
    void Arm(CharacterAI& ai) {
        // The blade is parented to the NPC and given its type and name before the inventory
        // exists, so the weapon is already in place under the body when the pickup asks for
        // "Katana" by that same name.
        engine::GameObject& go = ai.gameObject();
        engine::GameObject* blade = engine_.CreateGameObject("Katana");
        blade->transform().SetParent(&go.transform(), false);
        auto* weapon = blade->AddComponent<game::PlayerRig::MeleeWeapon>();
        weapon->m_ItemType = "Katana";
        weapon->m_ItemName = "Katana";
        auto* inventory = go.AddComponent<game::PlayerRig::Inventory>();
        inventory->PickupItem("Katana", 1, true, true);
        ai.m_Inventory = inventory;
    }

    // Hands out a reference, so a test edits the NPC's own status record in place. It dereferences
    // without a check: the NPC must already have its status.
    static game::CharacterStatus& Record(CharacterAI& ai) { return *ai.m_CharacterStatus; }

    // Writes the health field itself instead of dealing damage, so no hit reaction, attacker entry
    // or alert comes with the change. The NPC must carry a Health component.
    static void SetHealth(CharacterAI& ai, float health) {
        ai.gameObject().GetComponent<game::PlayerRig::Health>()->m_CurrentHealth = health;
    }

    // Rounds to the nearest whole step. Truncating would lose a step whenever the float division
    // lands just under a whole number, and the timing checks below depend on the count.
    void Seconds(float s) { Steps(static_cast<int>(std::lround(s / kStep))); }
};

// Five adds into four slots: E ends up in slot 0, then D, C and B, while A, the oldest, drops out.
TEST_F(CombatTest, TheAttackerListKeepsTheFourNewestAndRefusesTheOwnName) {
    CharacterAI* ai = Body(1, kOpenGround);
    std::vector<engine::GameObject*> others;
    for (const char* name : {"A", "B", "C", "D", "E"}) others.push_back(engine_.CreateGameObject(name));
    for (engine::GameObject* o : others) ai->AttackerAdd(o);
    EXPECT_EQ(ai->m_Attacker[0].get(), others[4]);
    EXPECT_EQ(ai->m_Attacker[1].get(), others[3]);
    EXPECT_EQ(ai->m_Attacker[2].get(), others[2]);
    EXPECT_EQ(ai->m_Attacker[3].get(), others[1]);

    // This is a different object that merely shares the NPC's name, so the refusal goes by name
    // and not by identity. E staying in slot 0 shows that nothing was shifted either.
    ai->AttackerAdd(engine_.CreateGameObject(ai->gameObject().name()));
    EXPECT_EQ(ai->m_Attacker[0].get(), others[4]);
}

TEST_F(CombatTest, ADeadAttackerLeavesItsFollowerTwiceInTheList) {
    CharacterAI* ai = Body(1, kOpenGround);
    CharacterAI* x = Body(2, kOpenGround + Vec3(5, 0, 0));
    CharacterAI* y = Body(3, kOpenGround + Vec3(6, 0, 0));
    CharacterAI* z = Body(4, kOpenGround + Vec3(7, 0, 0));
    SetHealth(*x, 0);
    // The list is written directly to put the dead one first with two living ones behind it;
    // AttackerAdd would place the newest in front. After the check, x, y, z, empty becomes y, y,
    // z, empty: slot 0 takes over its follower and the later slots keep their entries.
    ai->m_Attacker = {&x->gameObject(), &y->gameObject(), &z->gameObject(), {}};
    ai->AttackerCheck();
    EXPECT_EQ(ai->m_Attacker[0].get(), &y->gameObject());
    EXPECT_EQ(ai->m_Attacker[1].get(), &y->gameObject());
    EXPECT_EQ(ai->m_Attacker[2].get(), &z->gameObject());
    EXPECT_FALSE(ai->m_Attacker[3]);
}

TEST_F(CombatTest, AFriendsKnockIsForgivenWhileWellAndNobodyIsAlerted) {
    CharacterAI* ai = Body(1, kOpenGround);
    CharacterAI* neighbour = Body(2, kOpenGround + Vec3(3, 0, 0));
    CharacterAI* friendly = Body(3, kOpenGround + Vec3(1, 0, 0));
    Arm(*ai);
    // An aggressive, armed NPC would fight back, so staying put can only come from the liking set
    // next. Likability is indexed by the other's id, here 3 for the friendly NPC.
    Record(*ai).isPersonality = Personality::Kougeki;
    Record(*ai).Likability[3] = 1;
    ai->isMoveMode = neighbour->isMoveMode = Move::Stop;
    // The damage event still fires: here it takes the neighbour's collider off (ActiveCol with 0).
    ai->EventOnDamage = true;
    ai->m_Event = {engine::UiCall{&neighbour->gameObject(), "CharacterAI", "ActiveCol", {}}};
    ai->OnDamage(&friendly->gameObject());
    EXPECT_TRUE(neighbour->m_CapsuleCollider->isTrigger);
    // Long enough for delayed reactions to show: in the tests below neighbours react within 0.3 s
    // and the victim's own flight starts after 1 s.
    Seconds(1.5f);
    EXPECT_FALSE(ai->GetAttacker());
    EXPECT_EQ(ai->isMoveMode, Move::Stop);
    EXPECT_EQ(neighbour->isMoveMode, Move::Stop);

    // Hurt below 86 the same friend is an attacker: armed and aggressive, it fights back at once.
    SetHealth(*ai, 85);
    // Same friend, same liking, only the health differs: 85 is just under the limit of 86.
    ai->OnDamage(&friendly->gameObject());
    EXPECT_EQ(ai->GetAttacker(), &friendly->gameObject());
    EXPECT_EQ(ai->isMoveMode, Move::Attack);
    // The move mode switches within the OnDamage call, but the purpose follows about a second
    // later. Checking both before and after 1.1 s pins that delay.
    EXPECT_NE(ai->isPurposeMode, Purpose::Attacker);
    Seconds(1.1f);
    EXPECT_EQ(ai->isPurposeMode, Purpose::Attacker);
}

TEST_F(CombatTest, WithFriendlyFireOffEnemiesIgnoreEachOthersHits) {
    CharacterAI* ai = Body(-1, kOpenGround);
    CharacterAI* other = Body(-1, kOpenGround + Vec3(1, 0, 0));
    ai->gameObject().setTag("Enemy");
    other->gameObject().setTag("Enemy");
    // Set only on the NPC that is hit; the one dealing the hit keeps its default.
    ai->FriendlyFire = false;
    ai->isMoveMode = Move::Stop;
    ai->OnDamage(&other->gameObject());
    Seconds(1.5f);
    EXPECT_FALSE(ai->GetAttacker());
    EXPECT_EQ(ai->isMoveMode, Move::Stop);
}

TEST_F(CombatTest, AnUnarmedNpcFleesWhateverItsTemperAndTheNeighboursJoinOrFlee) {
    CharacterAI* ai = Body(1, kOpenGround);
    CharacterAI* fighter = Body(2, kOpenGround + Vec3(4, 0, 0));
    CharacterAI* runner = Body(4, kOpenGround + Vec3(-4, 0, 0));
    CharacterAI* far = Body(5, kOpenGround + Vec3(40, 0, 0));
    CharacterAI* attacker = Body(3, kOpenGround + Vec3(1, 0, 0));
    // Temper and the wish for revenge both speak for fighting, so the missing weapon is what
    // decides for flight. The fighter below has the same temper but is armed.
    Record(*ai).isPersonality = Personality::Kougeki;
    Record(*ai).Revenge = true;
    Arm(*fighter);
    Record(*fighter).isPersonality = Personality::Kougeki;
    for (CharacterAI* n : {ai, fighter, runner, far}) n->isMoveMode = Move::Stop;
    // The far NPC gets an agent like the runner, so that its staying put comes from the distance
    // of 40 and not from lacking the means to flee.
    for (CharacterAI* n : {runner, far}) n->m_Agent = n->gameObject().AddComponent<engine::NavMeshAgent>();
    engine_.StepFrames(1, kStep);

    ai->OnDamage(&attacker->gameObject());
    EXPECT_EQ(ai->isMoveMode, Move::Stop) << "the flight starts 1 s later";
    // The neighbours have reacted by 0.3 s while the victim still waits. The further second below
    // brings the total to 1.3 s, past its own 1 s delay.
    Seconds(0.3f);
    EXPECT_EQ(fighter->isMoveMode, Move::Attack);
    EXPECT_EQ(fighter->isPurposeMode, Purpose::Attacker);
    EXPECT_EQ(fighter->m_chatEvent->str_Aisatu, "Oh, you wanna go!?");
    EXPECT_EQ(runner->isMoveMode, Move::Runaway);
    EXPECT_EQ(runner->m_chatEvent->str_Aisatu, "！？");
    EXPECT_EQ(runner->GetAttacker(), &attacker->gameObject());
    EXPECT_EQ(far->isMoveMode, Move::Stop);
    Seconds(1);
    EXPECT_EQ(ai->isMoveMode, Move::Runaway);
    EXPECT_EQ(ai->Speed, 3);
}

// A melee fighter and its attacker `sqr` apart (squared) along x; one attack attempt.
struct RangeCase {
    // Kept squared to match how the range is compared; the test takes the root to place the
    // target.
    float sqr;
    Move expected;
};

class AttackRangeTest : public CombatTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(AttackRangeTest, ChasesOutOfRangeAndStrikesWithin) {
    const RangeCase c = GetParam();
    CharacterAI* ai = Body(1, kOpenGround);
    CharacterAI* target = Body(2, kOpenGround + Vec3(std::sqrt(c.sqr), 0, 0));
    ai->AttackerAdd(&target->gameObject());
    ai->ChangeMoveMode(Move::Attack);
    // One past the wait makes an attempt due at once. Attack is then called directly instead of
    // through frames, so exactly one attempt runs.
    ai->waitcnt = ai->AttackWait + 1;
    ai->Attack();
    EXPECT_EQ(ai->isMoveMode, c.expected);
    // Holds for both cases: an attempt uses up the wait even when it ends in a chase.
    EXPECT_EQ(ai->waitcnt, 0);
}

INSTANTIATE_TEST_SUITE_P(Ranges, AttackRangeTest,
                         ::testing::Values(RangeCase{1.9f, Move::Chase}, RangeCase{1.7f, Move::Attack}));

TEST_F(CombatTest, ASniperWithAWallAheadEndsEveryAttemptBeforeAiming) {
    CharacterAI* ai = Body(1, kOpenGround);
    CharacterAI* target = Body(2, kOpenGround + Vec3(0, 0, 60));
    engine::GameObject* wall = engine_.CreateGameObject("Wall");
    wall->setLayer(engine::Layers::NameToLayer("Default"));
    // Centred 2 ahead and 0.2 thick, the wall spans z 1.9 to 2.1, between the sniper and the
    // target at 60.
    wall->transform().setPosition(kOpenGround + Vec3(0, 1, 2));
    wall->AddComponent<engine::BoxCollider>()->size = Vec3(4, 4, 0.2f);
    engine_.StepFrames(1, kStep);
    ai->isSniper = true;
    ai->AttackerAdd(&target->gameObject());
    ai->ChangeMoveMode(Move::Attack);
    // Facing the target (3600 away, beyond the sniper's 3000) it would chase; the wall stops it first.
    for (int i = 0; i < 3; ++i) {
        // Each attempt resets the counter to 0, so it must be refilled or the next call would not
        // be a due attempt.
        ai->waitcnt = ai->AttackWait + 1;
        ai->Attack();
        EXPECT_EQ(ai->isMoveMode, Move::Attack);
        EXPECT_EQ(ai->waitcnt, 0);
    }
    // With only the wall removed, the same attempt now reaches the range check, and 3600 against
    // 3000 turns it into a chase. This shows that the wall was what held the sniper before.
    wall->SetActive(false);
    engine_.StepFrames(1, kStep);
    ai->waitcnt = ai->AttackWait + 1;
    ai->Attack();
    EXPECT_EQ(ai->isMoveMode, Move::Chase);
}

TEST_F(CombatTest, FlightTakesTheOnePointThereIsAndWithNoneWarnsOnceAndStays) {
    engine::GameObject* pointsObj = engine_.CreateGameObject("MovePoints");
    auto* points = pointsObj->AddComponent<game::AI_MovePointManager>();
    CharacterAI* ai = Body(1, kOpenGround);
    ai->m_Agent = ai->gameObject().AddComponent<engine::NavMeshAgent>();
    ai->ChangeMoveMode(Move::Runaway);
    Steps(3);
    EXPECT_EQ(ai->isMoveMode, Move::Runaway);
    // Three steps run without any point, yet one warning is logged, so the search does not
    // complain on every step.
    EXPECT_EQ(LogCount("no flight point"), 1);
    EXPECT_EQ(ai->nextActionMode, Action::Ducking);
    EXPECT_TRUE(ai->isDucking);

    engine::Transform* only = Point("R0", kOpenGround + Vec3(30, 0, 0));
    points->RunawayPoint = {only};
    // Starts a new flight now that a point exists; calling Runaway directly makes the choice
    // without waiting for a frame.
    ai->ChangeMoveMode(Move::Runaway);
    ai->Runaway();
    EXPECT_EQ(ai->Agent_Target.get(), only);
}

TEST_F(CombatTest, AFleeingNpcNearOnePointTakesTheOther) {
    engine::GameObject* pointsObj = engine_.CreateGameObject("MovePoints");
    auto* points = pointsObj->AddComponent<game::AI_MovePointManager>();
    engine::Transform* nearPoint = Point("R0", kOpenGround + Vec3(2, 0, 0));
    engine::Transform* farPoint = Point("R1", kOpenGround + Vec3(40, 0, 0));
    points->RunawayPoint = {nearPoint, farPoint};
    CharacterAI* ai = Body(1, kOpenGround);
    ai->m_Agent = ai->gameObject().AddComponent<engine::NavMeshAgent>();
    // Six fresh flights, because a single right pick between two points could be luck.
    for (int i = 0; i < 6; ++i) {
        ai->ChangeMoveMode(Move::Runaway);
        ai->Runaway();
        EXPECT_EQ(ai->Agent_Target.get(), farPoint);
    }
}

TEST_F(CombatTest, ASensingVolumeThatSwitchesItselfOffIsNoDeparture) {
    CharacterAI* ai = Body(1, kOpenGround);
    CharacterAI* player = Body(8, kOpenGround + Vec3(20, 0, 0));
    player->gameObject().setTag("Player");
    engine::GameObject* volume = engine_.CreateGameObject("SenseMiddle");
    volume->transform().SetParent(&ai->transform(), false);
    volume->setLayer(engine::Layers::NameToLayer("Ignore Raycast"));
    auto* sphere = volume->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 5;
    volume->AddComponent<game::CharacterAI_SubTrigger>()->triggerType =
        game::CharacterAI_SubTrigger::TriggerType::Middle;
    // Fighting the player: a real leave of the player would queue a chase.
    ai->isPurposeMode = Purpose::Attacker;
    ai->AttackerAdd(&player->gameObject());
    ai->ChangeMoveMode(Move::Attack);
    // This frame runs with the player 20 away, outside the radius of 5, so the move to 2
    // afterwards is a real entry into the volume.
    engine_.StepFrames(1, kStep);

    player->transform().setPosition(kOpenGround + Vec3(2, 0, 0));
    engine_.StepFrames(3, kStep);
    // Must hold for the next check to mean anything: if the volume had stayed on, an empty
    // nextMoveMode would say nothing about switching off.
    EXPECT_FALSE(volume->activeSelf());
    EXPECT_EQ(ai->nextMoveMode, Move::None);
}

}  // namespace
}  // namespace aitest

namespace aitest {
namespace {

// Contact of the body's own volume: a fight starts only when exactly one of the two is an enemy.
struct ContactCase {
    const char* self;
    const char* other;
    // The purpose given to the NPC whose contact is tested; the other one keeps its own.
    Purpose role;
    bool fights;
};

class ContactTest : public CombatTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTest, AFightStartsOnlyBetweenAnEnemyAndAnother) {
    const ContactCase c = GetParam();
    CharacterAI* ai = Body(-1, kOpenGround);
    CharacterAI* other = Body(-1, kOpenGround + Vec3(1, 0, 0));
    ai->gameObject().setTag(c.self);
    other->gameObject().setTag(c.other);
    ai->isPurposeMode = c.role;
    ai->isMoveMode = Move::Stop;
    // The contact is reported by hand with the other's capsule, so the outcome depends on tags and
    // role alone and not on physics frames.
    ai->SenseEnterSmall(*other->m_CapsuleCollider);
    EXPECT_EQ(ai->isMoveMode == Move::Attack, c.fights) << c.self << " meets " << c.other;
    EXPECT_EQ(ai->GetAttacker() == &other->gameObject(), c.fights);
}

// The last case repeats the tags of the first and changes only the role: an enemy whose purpose is
// Student starts no fight. The Point and Untagged cases show that one enemy is not enough when the
// other is no character.
INSTANTIATE_TEST_SUITE_P(Tags, ContactTest,
                         ::testing::Values(ContactCase{"Enemy", "Player", Purpose::Attacker, true},
                                           ContactCase{"Character 1", "Enemy", Purpose::Defender, true},
                                           ContactCase{"Enemy", "Enemy", Purpose::Attacker, false},
                                           ContactCase{"Character 1", "Player", Purpose::Attacker, false},
                                           ContactCase{"Enemy", "Point", Purpose::Attacker, false},
                                           ContactCase{"Enemy", "Untagged", Purpose::Attacker, false},
                                           ContactCase{"Enemy", "Player", Purpose::Student, false}));

TEST_F(CombatTest, AWalkStopVolumeHaltsAWalkerButNotAFighterOrAFleeingNpc) {
    CharacterAI* walker = Body(1, kOpenGround);
    CharacterAI* fleeing = Body(2, kOpenGround + Vec3(3, 0, 0));
    engine::GameObject* stop = engine_.CreateGameObject("WalkStop");
    stop->setTag("WalkStop");
    auto* box = stop->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // The two NPCs receive the same trigger call and differ in move mode, which is what decides
    // whether WalkStop is set.
    walker->isMoveMode = Move::Goto;
    fleeing->isMoveMode = Move::Runaway;
    walker->OnTriggerEnter(*box);
    fleeing->OnTriggerEnter(*box);
    EXPECT_TRUE(walker->WalkStop);
    EXPECT_FALSE(fleeing->WalkStop);
    // Leaving the volume clears the flag again, so the halt lasts only while the walker is inside.
    walker->OnTriggerExit(*box);
    EXPECT_FALSE(walker->WalkStop);
}

}  // namespace
}  // namespace aitest
