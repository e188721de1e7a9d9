// The mood marks and the love that makes an NPC follow the player, the escort's order and defence,
// confusion, and small talk between classmates.
#include <gtest/gtest.h>

#include "CharacterAITestFixture.h"
#include "engine/anim/LookAtIK.h"
#include "engine/core/Layers.h"
#include "game/conversation/ChatEvent.h"
#include "game/world/ParticleManager.h"

namespace aitest {
namespace {

using Desk = game::DeskObjManager::Type;

class MoodTest : public AIFixture {
protected:
    // Builds the scene that the mood code looks things up in: the particle manager with its four
    // marks, and the player as the current character of sm. The player has id 8, which is why the
    // tests set Likability[8] for the feelings towards the player.
    MoodTest() {
        engine::GameObject* fx = engine_.CreateGameObject("ParticleManager");
        particles = fx->AddComponent<game::ParticleManager>();
        for (auto [slot, name] : {std::pair{&particles->Heart, "Heart"}, std::pair{&particles->Anger, "Anger"},
                                  std::pair{&particles->Fun, "Fun"}, std::pair{&particles->Blush, "Blush"}}) {
            engine::GameObject* t = engine_.CreateGameObject(name);
            // The marks start hidden, so that one found showing later was switched on by the code
            // under test.
            t->SetActive(false);
            *slot = t;
        }
        player = Body(8, kOpenGround + Vec3(0, 0, 1));
        player->gameObject().setTag("Player");
        sm->m_Character = &player->gameObject();
        sm->m_CharacterStatus = player->m_CharacterStatus;
    }

    // Adds to the fixture's body what talk and gaze need: speech, a head hung below the body and
    // recorded in its status, and a look-at solver.
    CharacterAI* Body(int id, const Vec3& at) {
        CharacterAI* ai = Npc(id, at);
        ai->gameObject().setLayer(engine::Layers::NameToLayer("Player"));
        ai->m_chatEvent = ai->gameObject().AddComponent<game::ChatEvent>();
        engine::GameObject* head = engine_.CreateGameObject("Head");
        head->transform().SetParent(&ai->transform(), false);
        ai->m_CharacterStatus->Headtrm = &head->transform();
        ai->m_LookAtSolver = ai->gameObject().AddComponent<engine::LookAtIK>();
        // Off at first, so that an enabled solver later proves that a talk turned the gaze on.
        ai->m_LookAtSolver->setEnabled(false);
        return ai;
    }

    static game::CharacterStatus& Record(CharacterAI& ai) { return *ai.m_CharacterStatus; }

    // A mark that was not made yet and a mark that is hidden both count as not shown. Tests that
    // must tell them apart look at the reference itself.
    static bool Shown(const engine::Ref<engine::GameObject>& mark) { return mark && mark->activeSelf(); }

    game::ParticleManager* particles = nullptr;
    CharacterAI* player = nullptr;
};

TEST_F(MoodTest, BelowLoveOnlyTheMoodMarkShows) {
    CharacterAI* glad = Body(1, kOpenGround);
    CharacterAI* cross = Body(2, kOpenGround + Vec3(3, 0, 0));
    // 70 is the highest liking that is not yet love; the next test crosses the line with 71. Below
    // it, the sign of isMood picks the mark: 5 gives Fun and -5 gives Anger.
    Record(*glad).Likability[8] = 70;
    Record(*glad).isMood = 5;
    Record(*cross).Likability[8] = 70;
    Record(*cross).isMood = -5;
    glad->CheckMoodParticle();
    cross->CheckMoodParticle();
    EXPECT_TRUE(Shown(glad->m_ParticleFun));
    // Stronger than not shown: no heart was even assigned to this body.
    EXPECT_FALSE(glad->m_ParticleHeart);
    EXPECT_TRUE(Shown(cross->m_ParticleAnger));
    EXPECT_FALSE(glad->DefendHuman);
    EXPECT_EQ(particles->Pool_Blush.size(), 0u);
}

TEST_F(MoodTest, LoveShowsHeartAndBlushSaysItAndFollowsOnce) {
    CharacterAI* ai = Body(1, kOpenGround);
    Record(*ai).Likability[8] = 71;
    ai->CheckMoodParticle();
    EXPECT_TRUE(Shown(ai->m_ParticleHeart));
    EXPECT_EQ(particles->Pool_Blush.size(), 1u);
    EXPECT_EQ(ai->m_chatEvent->str_Aisatu, "好き。");
    EXPECT_TRUE(ai->DefendHuman);
    EXPECT_EQ(ai->DefendCharacter.get(), &player->gameObject());
    EXPECT_EQ(ai->isMoveMode, Move::Defend);

    // Hidden 10 s later; a later meeting makes no new mark, line or following.
    Steps(510);
    EXPECT_FALSE(Shown(ai->m_ParticleHeart));
    // The line and the following are wiped by hand while the liking stays at 71, so nothing but
    // the earlier meeting can keep the second check from bringing them back.
    ai->m_chatEvent->str_Aisatu = "";
    ai->DefendHuman = false;
    ai->CheckMoodParticle();
    EXPECT_EQ(ai->m_chatEvent->str_Aisatu, "");
    EXPECT_FALSE(ai->DefendHuman);
    EXPECT_FALSE(Shown(ai->m_ParticleHeart));
}

TEST_F(MoodTest, ADearFriendAlreadyFollowingSaysNothingButFollowsAgain) {
    CharacterAI* ai = Body(1, kOpenGround);
    Record(*ai).Likability[8] = 95;
    ai->DefendStart(&player->gameObject());
    // Emptied after DefendStart, so that any text found below would come from the mood check. The
    // heart and the blush appear as for a new love, but the confession is left out for someone who
    // already follows.
    ai->m_chatEvent->str_Aisatu = "";
    ai->CheckMoodParticle();
    EXPECT_TRUE(Shown(ai->m_ParticleHeart));
    EXPECT_EQ(particles->Pool_Blush.size(), 1u);
    EXPECT_EQ(ai->m_chatEvent->str_Aisatu, "");
    EXPECT_EQ(ai->isMoveMode, Move::Defend);
    EXPECT_TRUE(ai->DefendHuman);
}

TEST_F(MoodTest, ACafeOrderIsACoffeeCupFourTimesInFifteenAndNeverAGlass) {
    int coffee = 0;
    // The draws 15 to 29 are 29 - 15 + 1 = 15 values, each tried once, so the count of coffee cups
    // is exact and not a matter of chance.
    for (int r = 15; r <= 29; ++r) {
        const Desk type = CharacterAI::CafeOrderType(r);
        // The comparison adds 1 for a coffee cup and 0 for anything else.
        coffee += type == Desk::CoffeeCup;
        for (Desk never : {Desk::MeronSodaGlass, Desk::OrangeJuiceGlass, Desk::ColaGlass, Desk::Danberu, Desk::Spoon})
            EXPECT_NE(type, never) << "r " << r;
    }
    EXPECT_EQ(coffee, 4);
    EXPECT_EQ(CharacterAI::CafeOrderType(16), Desk::CaptinoCup);
    EXPECT_EQ(CharacterAI::CafeOrderType(29), Desk::Pizza);
}

TEST_F(MoodTest, OnlyADefendingEscortFightsItsCharactersAttackers) {
    CharacterAI* escort = Body(1, kOpenGround);
    CharacterAI* attacker = Body(2, kOpenGround + Vec3(10, 0, 0));
    escort->DefendStart(&player->gameObject());
    escort->AttackerAdd(&attacker->gameObject());
    escort->Defend();
    EXPECT_EQ(escort->isMoveMode, Move::Defend);

    // The attacker was already listed during the first Defend, which kept the escort at its post.
    // Setting this flag is the one change before the second call, and it turns the same attacker
    // into a target to chase.
    escort->DefendReturned = true;
    escort->Defend();
    EXPECT_EQ(escort->isMoveMode, Move::Chase);
    EXPECT_EQ(escort->Agent_Target.get(), &attacker->transform());
}

TEST_F(MoodTest, AConfusionDrinkConfusesLaterWithoutEndingTheAttackTheDirectCallEndsIt) {
    CharacterAI* ai = Body(1, kOpenGround);
    CharacterAI* target = Body(2, kOpenGround + Vec3(1, 0, 0));
    ai->AttackerAdd(&target->gameObject());
    ai->ChangeMoveMode(Move::Attack);
    // With a delay, the call itself changes nothing yet. When the time has passed, isConfuse is
    // set, while the attack and its attacker stay.
    ai->ConfusionStartInvoke(0.5f);
    EXPECT_FALSE(ai->isConfuse);
    Steps(30);
    EXPECT_TRUE(ai->isConfuse);
    EXPECT_EQ(ai->isMoveMode, Move::Attack);
    EXPECT_EQ(ai->GetAttacker(), &target->gameObject());

    // Without a delay, the confusion acts at once and also ends the fight: the mode goes to Idle
    // and the attackers are forgotten.
    ai->ConfusionStartInvoke();
    EXPECT_EQ(ai->isMoveMode, Move::Idle);
    EXPECT_FALSE(ai->GetAttacker());
}

TEST_F(MoodTest, TwoClassmatesTalkAndHoldBackTheNextFiveAttempts) {
    CharacterAI* a = Body(1, kOpenGround + Vec3(1, 0, 0));
    // 0.8 away from the first body along x, near enough to talk, and its id falls in the same
    // class.
    CharacterAI* b = Body(2, kOpenGround + Vec3(1.8f, 0, 0));
    CharacterAI* c = Body(20, kOpenGround + Vec3(40, 0, 0));  // another class, far away
    engine_.StepFrames(1, kStep);
    for (CharacterAI* ai : {a, b, c}) ai->Patrol = true;
    sm->cPos = kOpenGround;  // the player's position of the last frame
    // The counter is static and so shared by every NPC. It is set to 0 here so that the first
    // attempt is not held back, and again at the end so that no later test inherits a hold.
    CharacterAI::ZatudanCnt = 0;

    a->ZatudanStart();
    EXPECT_EQ(CharacterAI::ZatudanCnt, 5);
    EXPECT_TRUE(a->m_LookAtSolver->enabled());
    // The gaze is mutual: each body's solver aims at the head recorded in the other's status.
    EXPECT_EQ(a->m_LookAtSolver->target.get(), Record(*b).Headtrm.get());
    EXPECT_TRUE(b->m_LookAtSolver->enabled());
    EXPECT_EQ(b->m_LookAtSolver->target.get(), Record(*a).Headtrm.get());
    // Each attempt made during the hold takes one off the shared counter, 5 down to 0, even though
    // another NPC started the talk.
    for (int i = 0; i < 5; ++i) c->ZatudanStart();
    EXPECT_EQ(CharacterAI::ZatudanCnt, 0);
    CharacterAI::ZatudanCnt = 0;
}

TEST_F(MoodTest, ABoyOpensTheExchangeBeforeTheFiveHeNeverSays) {
    // The five are 4, 29, 30, 33 and 46. Each steps back to the nearest exchange he does say: 4
    // becomes 3, but 30 passes over 29, which is also barred, and becomes 28. Draws such as 5 and
    // 0 stay as they are.
    const std::pair<int, int> boy[] = {{30, 28}, {4, 3}, {29, 28}, {33, 32}, {46, 45}, {5, 5}, {0, 0}};
    for (auto [drawn, said] : boy) EXPECT_EQ(CharacterAI::ZatudanExchangeFor(drawn, 0), said) << drawn;
    // The second argument picks the speaker: 0 is the boy, and with 1 the same draw of 30 is kept.
    EXPECT_EQ(CharacterAI::ZatudanExchangeFor(30, 1), 30);
    EXPECT_GE(game::ChatEvent::GetChatZatudanMax(), 47) << "the table holds the exchanges up to 46";
}

TEST_F(MoodTest, ALoneStudentAtEightSaysNoneOfTheSchoolHoursLines) {
    game::CharacterStatus& s = Record(*Body(1, kOpenGround));
    s.Intelligence = 50;
    s.Hungry = 0;
    for (int i : {0, 1, 2}) EXPECT_FALSE(CharacterAI::HitorigotoFits(i, s, 28800)) << i;
    EXPECT_FALSE(CharacterAI::HitorigotoFits(3, s, 28800)) << "not hungry";
    EXPECT_TRUE(CharacterAI::HitorigotoFits(7, s, 28800));
    EXPECT_TRUE(CharacterAI::HitorigotoFits(1, s, 40000));
    EXPECT_FALSE(CharacterAI::HitorigotoFits(1, s, 54001));
    EXPECT_FALSE(CharacterAI::HitorigotoFits(7, s, 45001));
}

}  // namespace
}  // namespace aitest
