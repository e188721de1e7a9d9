// The status record's operations: likability with its clamp, charm and revenge rules, mood, hunger,
// statistics and money, the item limit, the school bag, the timed charms and the save queue.
#include <climits>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/ItemSub.h"
#include "game/world/ParticleManager.h"
#include "tests/game/character/StatusFixture.h"

namespace character_test {
namespace {

using game::CharacterAI;
using game::CharacterStatus;

class CharacterStatusTest : public StatusFixture {};

// One AddLike call: the likability stored before it, the amount asked for, whether the likability
// charm runs, and the likability stored after it.
struct LikeCase {
    int start;
    int like;
    bool charm;
    int expected;
};

// Without the charm the sum stops at 999 and -999, even for INT_MAX and INT_MIN, where a plain int
// sum could overflow. With it, 64 adds 128 but 65 adds only 100, as does INT_MAX, which takes 10
// to 110. A halved loss drops its fraction, so -7 takes away 3. The last case pins the friend
// threshold at 30.
TEST_F(CharacterStatusTest, AddLikeClampsAndTheLikabilityCharmDoublesGainsAndHalvesLosses) {
    const LikeCase cases[] = {
        {0, 60, true, 120},
        {0, 64, true, 128},
        {0, 65, true, 100},
        {0, -7, true, -3},
        {0, 15, true, 30},
        {990, 50, false, 999},
        {-990, -50, false, -999},
        {998, INT_MAX, false, 999},
        {-998, INT_MIN, false, -999},
        {10, INT_MAX, true, 110},
        {29, 1, false, CharacterStatus::kLikeFriend},
    };
    for (const LikeCase& c : cases) {
        student->Likability[kPlayerId] = static_cast<int16_t>(c.start);
        student->TimeCharmON = c.charm;
        // The likability charm's own expiry is set along with the flag, because TimeCharmON is
        // shared by the other kinds of charm and does not tell which one runs.
        student->TimeCharmLikabilityUp = c.charm ? 40000 : 0;
        student->AddLike(kPlayerId, c.like);
        EXPECT_EQ(student->Likability[kPlayerId], c.expected) << c.start << " + " << c.like << " charm " << c.charm;
    }
}

// Valid ids run from 0 to kMaxCharacter - 1, so -1, -2 and kMaxCharacter itself are refused. A
// refused call must also leave the save queue empty, which is why its size is checked beside the
// values.
TEST_F(CharacterStatusTest, AddLikeIgnoresUnknownIdsEnemiesAndCharactersWithoutBehaviour) {
    student->AddLike(-1, 10);
    student->AddLike(CharacterStatus::kMaxCharacter, 10);
    student->AddLike(-2, 10);
    EXPECT_EQ(saves->CStatusList.size(), 0u);

    // The id is valid from here on, so the tag alone makes the call do nothing.
    student->gameObject().setTag("Enemy");
    student->AddLike(kPlayerId, 10);
    EXPECT_EQ(student->Likability[kPlayerId], 0);

    player->AddLike(kStudentId, 10);  // the player's body has no behaviour component here
    EXPECT_EQ(player->Likability[kStudentId], 0);
    EXPECT_EQ(saves->CStatusList.size(), 0u);
}

// The loss is stored either way, -5 and -7 giving -12; only the attack and its target depend on
// the setting.
TEST_F(CharacterStatusTest, RevengeAttacksThePlayerOnlyWhenFriendlyFireIsOn) {
    for (const bool friendlyFire : {false, true}) {
        saves->FriendlyFire = friendlyFire;
        // Mode, target and likability are set again on each pass, since both passes use the same
        // student and the first would otherwise leave its result to the second.
        ai->ChangeMoveMode(CharacterAI::MoveMode::Idle);
        ai->Agent_Target = nullptr;
        student->Revenge = true;
        student->Likability[kPlayerId] = -5;
        student->AddLike(kPlayerId, -7);
        EXPECT_EQ(student->Likability[kPlayerId], -12);
        if (friendlyFire) {
            EXPECT_EQ(ai->isMoveMode, CharacterAI::MoveMode::Attack);
            EXPECT_EQ(ai->Agent_Target.get(), &player->transform());
        } else {
            EXPECT_EQ(ai->isMoveMode, CharacterAI::MoveMode::Idle);
            EXPECT_FALSE(ai->Agent_Target);
        }
    }
}

// From -3 a gain of 2 leaves -1, still below zero, and the chase goes on. A gain of 3 reaches
// exactly 0, which ends the chase and also clears the attacker.
TEST_F(CharacterStatusTest, ForgivingThePlayerCallsOffAChaseOnlyWhenTheLikingReachesZero) {
    struct Case {
        int gain;
        CharacterAI::MoveMode expected;
    };
    for (const Case c : {Case{2, CharacterAI::MoveMode::Chase}, Case{3, CharacterAI::MoveMode::Idle}}) {
        ai->ChangeMoveMode(CharacterAI::MoveMode::Chase);
        // The list is emptied first so that the player is the only attacker; one left over would
        // keep GetAttacker from returning null in the second case.
        ai->AttackerReset();
        ai->AttackerAdd(&player->gameObject());
        student->Likability[kPlayerId] = -3;
        student->AddLike(kPlayerId, c.gain);
        EXPECT_EQ(ai->isMoveMode, c.expected) << "gain " << c.gain;
        EXPECT_EQ(ai->GetAttacker() == nullptr, c.expected == CharacterAI::MoveMode::Idle);
    }
}

// The first gain makes the up mark as a child of the character, a second gain finds the same
// object, and a loss makes a separate down mark. Once a mark is destroyed its reference reads as
// empty, and that lets the next gain make a new one.
TEST_F(CharacterStatusTest, LikingMarksShowOnlyOnScreenAreMadeOnceAndComeBackAfterTheyAreRemoved) {
    auto* particles = engine_.CreateGameObject("ParticleManager")->AddComponent<game::ParticleManager>();
    for (auto* slot : {&particles->ArrowUp, &particles->ArrowDown}) {
        engine::GameObject* effect = engine_.CreateGameObject("Arrow");
        // The templates are switched off, so the mark made from one has to be switched on; the
        // activeSelf check below covers that.
        effect->SetActive(false);
        *slot = engine::Ref<engine::GameObject>(effect);
    }
    engine_.CreateGameObject("Camera")->AddComponent<engine::Camera>();  // at the origin, looking along +Z
    student->transform().setPosition(engine::Vec3(0, 0, 10));
    auto* body = student->gameObject().AddComponent<engine::SkinnedMeshRenderer>();
    body->localBounds = engine::Bounds{{0, 0, 0}, {0.5f, 1, 0.5f}};
    student->m_SkinnedMeshBody = engine::Ref<engine::SkinnedMeshRenderer>(body);
    Frames(2);
    // Everything after this depends on the body counting as seen, so the test stops here if it
    // does not.
    ASSERT_TRUE(student->IsBodyRendered());

    student->AddLike(kPlayerId, 5);
    engine::GameObject* up = student->m_ParticleArrowUp.get();
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(up->activeSelf());
    EXPECT_EQ(up->transform().parent(), &student->transform());
    student->AddLike(kPlayerId, 5);
    EXPECT_EQ(student->m_ParticleArrowUp.get(), up);  // reused while it lives
    student->AddLike(kPlayerId, -1);
    EXPECT_NE(student->m_ParticleArrowDown.get(), nullptr);

    Frames(250);  // the marks go after 2 s; the mood check runs 4 s after each change
    EXPECT_FALSE(student->m_ParticleArrowUp);
    // Each of the three AddLike calls so far leads to a mood check of its own; later calls do not
    // replace the earlier ones.
    EXPECT_EQ(ai->MoodChecks, 3);
    student->AddLike(kPlayerId, 5);
    EXPECT_TRUE(student->m_ParticleArrowUp);

    // Removes the mark made just above. Without this the last check would find the old mark and
    // could not tell whether the unseen character got a new one.
    student->HideParticle();
    student->transform().setPosition(engine::Vec3(0, 0, -10));  // behind the camera
    Frames(2);
    student->AddLike(kPlayerId, 5);
    EXPECT_FALSE(student->m_ParticleArrowUp);
}

// Sums outside the range stop at its ends: 20 - 30 gives 0 and 80 + 50 gives 100.
TEST_F(CharacterStatusTest, HungerStaysWithinZeroAndAHundred) {
    struct Case {
        int start, num, expected;
    };
    for (const Case c : {Case{20, -30, 0}, Case{80, 50, 100}, Case{40, 10, 50}, Case{50, INT_MIN, 0}}) {
        student->Hungry = c.start;
        student->AddHungry(c.num);
        EXPECT_EQ(student->Hungry, c.expected);
    }
}

// 5 and -12 sum to -7, with no stop at zero. Setting the current health to 0 is enough to count as
// dead, and the mood then keeps its last value.
TEST_F(CharacterStatusTest, MoodIsAnUnboundedSumExceptForTheDead) {
    student->AddMood(5);
    student->AddMood(-12);
    EXPECT_EQ(student->isMood, -7);
    student->gameObject().GetComponent<game::PlayerRig::Health>()->m_CurrentHealth = 0;
    student->AddMood(100);
    EXPECT_EQ(student->isMood, -7);
}

// The statistics start at 1, hence 1.5, -1 and 2. The second argument only decides whether a
// message is posted: leg strength still rises, but two messages are counted for three changes.
TEST_F(CharacterStatusTest, StatisticsPostTheirChangeInTheShortestDecimalForm) {
    player->AddIntelligence(0.5f, true);
    player->AddArmStrength(-2, true);
    player->AddLegStrength(1, false);
    EXPECT_FLOAT_EQ(player->Intelligence, 1.5f);
    EXPECT_FLOAT_EQ(player->ArmStrength, -1);
    EXPECT_FLOAT_EQ(player->LegStrength, 2);
    EXPECT_EQ(MessagesContaining("Intelligence 0.5 UP!!"), 1u);
    EXPECT_EQ(MessagesContaining("Arm strength-2 DOWN!!"), 1u);
    EXPECT_EQ(sm->messtr.size(), 2u);
}

// -2000000000 added to itself is -4000000000, which no int holds, so the sum has to stop at
// INT_MIN instead of wrapping to a positive balance. 999999000 + 999 gives 999999999 with nothing
// cut off.
TEST_F(CharacterStatusTest, MoneySumsCannotOverflowAndStopAtTheCap) {
    player->AddMoney(INT_MAX);
    EXPECT_EQ(player->Money, CharacterStatus::kMoneyCap);
    player->Money = 999999000;
    player->AddMoney(999);
    EXPECT_EQ(player->Money, 999999999);
    player->Money = -2000000000;
    player->AddMoney(-2000000000);
    EXPECT_EQ(player->Money, INT_MIN);
    player->Money = 500;
    player->AddMoney(-600);  // no lower bound: the caller checks that a payment can be afforded
    EXPECT_EQ(player->Money, -100);
}

// Both holders are refused their eleventh item, yet one message is counted at the end, so the
// student's refusal must have been silent.
TEST_F(CharacterStatusTest, AnEleventhItemIsRefusedAndOnlyThePlayerIsTold) {
    engine::GameObject* bread = engine_.CreateGameObject("Bread");
    auto* item = bread->AddComponent<game::ItemSub>();
    item->Name = "Bread";
    item->itemType = game::ItemSub::Type::Eat;
    for (CharacterStatus* holder : {player, student}) {
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(holder->AddItem(item));
        EXPECT_FALSE(holder->AddItem(item));
        ASSERT_EQ(holder->items.size(), CharacterStatus::kMaxItems);
        const game::ItemSub* held = holder->items.front().get();
        ASSERT_NE(held, nullptr);
        EXPECT_NE(held, item);  // a clone, switched off
        EXPECT_FALSE(held->gameObject().activeSelf());
        EXPECT_EQ(held->Name, "Bread");
    }
    EXPECT_EQ(MessagesContaining("The item box is full."), 1u);
    // The original stays active in the world because holders keep clones; that is also why one
    // item can be added twenty times here.
    EXPECT_TRUE(bread->activeSelf());
}

// The player stands at (3, 0, 4) and has not been turned, so one metre ahead is z = 5. Putting the
// bag down also detaches it, gives it a Rigidbody and clears the shoulder slot, which is what
// HasEquipSubItem then reports.
TEST_F(CharacterStatusTest, PuttingTheBagDownLeavesItOneMetreAheadAsALooseBody) {
    player->Put();  // nothing carried: nothing happens
    engine::GameObject* bag = engine_.CreateGameObject("KabanBlue");
    bag->transform().SetParent(&player->transform(), false);
    player->KabanObj = engine::Ref<engine::GameObject>(bag);
    player->EquipSubItemShoulderR = CharacterStatus::kPropKabanBoy;
    EXPECT_TRUE(player->HasEquipSubItem());
    player->transform().setPosition(engine::Vec3(3, 0, 4));

    player->Put();
    EXPECT_EQ(bag->transform().parent(), nullptr);
    const engine::Vec3 p = bag->transform().position();
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    EXPECT_NE(bag->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(player->EquipSubItemShoulderR, CharacterStatus::kPropNone);
    EXPECT_FALSE(player->HasEquipSubItem());
}

// 30000 + 18000 gives an expiry of 48000, and a charm still runs at that very second. At 48001 it
// also survives slot 6, because the check is made in slot 7. The last step repeats the check after
// the end, so a second notice would show up in the count.
TEST_F(CharacterStatusTest, ACharmEndsOnTheFirstSlotSevenFrameAfterItsExpiryWithOneNotice) {
    sm->GameTime = 30000;
    student->TimeCharmStart(static_cast<int>(CharacterStatus::CharmType::LikabilityUp), 18000);
    EXPECT_EQ(student->TimeCharmLikabilityUp, 48000);
    EXPECT_TRUE(student->TimeCharmON);
    EXPECT_TRUE(student->enabled());

    struct Step {
        float clock;
        int slot;
        bool running;
    };
    for (const Step s : {Step{48000, 7, true}, Step{48001, 6, true}, Step{48001, 7, false}, Step{48100, 7, false}}) {
        sm->GameTime = s.clock;
        game::SystemManager::FrameCnt = s.slot;
        Frames(1);
        EXPECT_EQ(student->TimeCharmON, s.running) << s.clock << " slot " << s.slot;
    }
    EXPECT_EQ(student->TimeCharmLikabilityUp, 0);
    EXPECT_EQ(NoticesContaining("Charm (likability)\nhas worn off!"), 1u);
    EXPECT_FALSE(student->enabled());  // the per-frame work stops with the last charm
}

// 80000 + 18000 passes midnight, so a whole day is taken off and the stored expiry is 11600, a
// number smaller than the current clock. A plain comparison would end the charm at once.
TEST_F(CharacterStatusTest, ACharmStartedLateInTheDayEndsAfterMidnightAtTheRightTime) {
    sm->GameTime = 80000;
    student->TimeCharmStart(static_cast<int>(CharacterStatus::CharmType::RecoverUp), 18000);
    EXPECT_EQ(student->TimeCharmRecoverUp, 98000 - CharacterStatus::kDaySeconds);
    // Set once, since the steps below call the check directly and run no frames in between.
    game::SystemManager::FrameCnt = 7;
    struct Step {
        float clock;
        bool running;
    };
    // Before midnight the small next-day expiry must not end it; after the wrap it ends once passed.
    for (const Step s :
         {Step{80001, true}, Step{86399, true}, Step{100, true}, Step{11600, true}, Step{11601, false}}) {
        sm->GameTime = s.clock;
        student->TimeMinusCharm();
        EXPECT_EQ(student->TimeCharmON, s.running) << s.clock;
    }
}

// The second start sees the clock at 100 after 80000. If it only noted the new time, the passing
// of midnight would be lost, and the first charm would go on waiting for a midnight already gone.
// At 11601 both expiries, 11600 and 160, have passed.
TEST_F(CharacterStatusTest, ACharmStartedAfterMidnightDoesNotHideTheWrapFromAnEarlierOne) {
    sm->GameTime = 80000;
    student->TimeCharmStart(static_cast<int>(CharacterStatus::CharmType::RecoverUp), 18000);
    sm->GameTime = 100;  // no check ran between the two starts
    student->TimeCharmStart(static_cast<int>(CharacterStatus::CharmType::DamageDown), 60);
    sm->GameTime = 11601;
    student->TimeMinusCharm();
    EXPECT_EQ(student->TimeCharmRecoverUp, 0);
    EXPECT_EQ(student->TimeCharmDamageDown, 0);
    EXPECT_FALSE(student->TimeCharmON);
}

TEST_F(CharacterStatusTest, DeathStopsTheBehaviourOfACharacterWithABody) {
    engine::GameObject* go = engine_.CreateGameObject("Student9");
    go->AddComponent<engine::Rigidbody>();
    auto* health = go->AddComponent<game::PlayerRig::Health>();
    auto* behaviour = go->AddComponent<CharacterAI>();
    auto* status = go->AddComponent<CharacterStatus>();
    // The status finds the behaviour on its own object during this frame; the death below relies
    // on that link.
    Frames(1);
    EXPECT_EQ(status->m_CharacterAI.get(), behaviour);
    // Set by hand to stand for a kick in progress, which death has to cancel along with the
    // behaviour.
    status->isKickAttack = true;
    health->InstantDeath();
    EXPECT_FALSE(behaviour->enabled());
    EXPECT_FALSE(status->isKickAttack);
}

// SaisenNG records that today's barrier was given.
TEST_F(CharacterStatusTest, TheBarrierIsGivenOncePerGameDay) {
    sm->GameTime = 1000;
    player->TimeBarrierStart();
    EXPECT_EQ(player->TimeCharmBarrier, 1000 + CharacterStatus::kBarrierSeconds);
    EXPECT_TRUE(sm->SaisenNG);
    // 5 is a marker: a second barrier at the same clock would write 1000 + kBarrierSeconds over
    // it.
    player->TimeCharmBarrier = 5;
    player->TimeBarrierStart();
    EXPECT_EQ(player->TimeCharmBarrier, 5);
}

// Six changes to two characters leave two entries, because a record already waiting is not added
// again. The student's later change does not move it behind the player either.
TEST_F(CharacterStatusTest, EveryChangeQueuesTheRecordOnceAndUnsavedCharactersNever) {
    student->AddLike(kPlayerId, 3);
    student->AddMood(1);
    student->AddHungry(5);
    player->AddIntelligence(1, false);
    student->AddLike(kPlayerId, 3);
    player->AddMoney(10);
    ASSERT_EQ(saves->CStatusList.size(), 2u);
    EXPECT_EQ(saves->CStatusList[0].get(), student);  // in the order first queued
    EXPECT_EQ(saves->CStatusList[1].get(), player);
    EXPECT_EQ(Queued(student), 1u);

    // An id of -1 marks a character that is not saved. Its values still change, so only the
    // queueing is skipped.
    CharacterStatus* passerBy = MakeCharacter("PasserBy", -1, true);
    passerBy->AddMood(2);
    passerBy->AddHungry(2);
    passerBy->AddLike(kPlayerId, 2);
    EXPECT_EQ(passerBy->Likability[kPlayerId], 2);
    EXPECT_EQ(Queued(passerBy), 0u);
}

// The character's number comes first and the slot last, both with a leading underscore.
TEST_F(CharacterStatusTest, PerSlotKeysEndInTheSlotSuffix) {
    EXPECT_EQ(saves->SlotStr(), "_Slot0");
    EXPECT_EQ(saves->GetKeyOption(2), "_Chara2_Slot0");
}

// Duplicates are kept, so adding a, b, a counts three. Removing a takes out index 0 only and
// leaves b, then a, in their old order.
TEST_F(CharacterStatusTest, DefendersAreCountedAndTheFirstOccurrenceRemoved) {
    engine::GameObject* a = engine_.CreateGameObject("A");
    engine::GameObject* b = engine_.CreateGameObject("B");
    for (engine::GameObject* d : {a, b, a}) student->AddDefenderChara(d);
    student->RemoveDefenderChara(a);
    ASSERT_EQ(student->GetDefenderCharaNum(), 2);
    EXPECT_EQ(student->DefenderChara[0].get(), b);
    EXPECT_EQ(student->DefenderChara[1].get(), a);
}

// With the last argument true, ids 7 and kStudentId differ and nothing is copied, so the money
// stays 500. With it false the money and likability are copied, but a source id of -1 does not
// replace the student's own.
TEST_F(CharacterStatusTest, DeepCopyOnLoadNeedsTheSameIdAndAPlainCopyKeepsTheIdWhenTheSourceHasNone) {
    CharacterStatus* other = MakeCharacter("Other", 7, true);
    other->Money = 1234;
    // Shorter than a full record on purpose: the copy must come out at kMaxCharacter entries, with
    // zeros after the three given here.
    other->Likability = {1, 2, 3};
    student->DeepCopy(*other, false, true);
    EXPECT_EQ(student->Money, 500);
    EXPECT_EQ(student->ID, kStudentId);

    other->ID = -1;
    student->DeepCopy(*other, false, false);
    EXPECT_EQ(student->ID, kStudentId);
    EXPECT_EQ(student->Money, 1234);
    ASSERT_EQ(student->Likability.size(), static_cast<size_t>(CharacterStatus::kMaxCharacter));
    EXPECT_EQ(student->Likability[2], 3);
    EXPECT_EQ(student->Likability[3], 0);
    other->Likability[0] = 99;  // the records keep arrays of their own
    EXPECT_EQ(student->Likability[0], 1);
}

}  // namespace
}  // namespace character_test
