// The pooled effects: the pools' turns, what each kind does on a character and on a plain object, the
// blush table, auto-hide, the charm's rise, and requests on full pools that allocate nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/CharacterStatus.h"
#include "game/core/SettingManager.h"
#include "game/world/EffectAnime.h"
#include "game/world/ParticleManager.h"
#include "game/world/ParticleRemoverOnActiveFalse.h"

#include "support/CountingAllocator.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::ParticleManager;
using P = ParticleManager::Ptype;

// Checks the manager that lends out effects from pools. Each test starts with a fresh engine, a
// manager and switched-off templates, asks for effects with MakeParticle, and then looks at the
// pools, at LastMark or LastSpark and at the effect's parent. A pool grows by one entry per
// request until it is full; after that, entries are taken in turn from their old carriers and
// moved to the new ones. Hiding, rising and removal need time, so those tests step the engine
// between request and check.
class ParticlePoolTest : public ::testing::Test {
protected:
    void SetUp() override { Build(false); }

    void Build(bool memorySave) {
        // The old engine is gone before the new one is made. A test that calls Build again must
        // not use any object from before.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        if (memorySave) engine_->CreateGameObject("Settings")->AddComponent<game::SettingManager>()->MemorySave = true;
        GameObject* go = engine_->CreateGameObject("ParticleManager");
        // Templates before the manager wakes: it reads the memory-save setting then.
        particles = go->AddComponent<ParticleManager>();
        for (auto* slot :
             {&particles->ZZZ, &particles->Fun, &particles->Yuge, &particles->Blush, &particles->SparkSmoke1,
              &particles->AttackSpark, &particles->SphereEffect, &particles->EffectCharm}) {
            GameObject* t = engine_->CreateGameObject("Template");
            // The template is switched off before it gets its particle system, so it never shows
            // as an effect itself.
            t->SetActive(false);
            t->AddComponent<engine::ParticleSystem>();
            *slot = engine::Ref<GameObject>(t);
        }
        // Entries are made from the templates, so whatever is added here comes with each entry:
        // the sleep mark's auto-hide and the charm's rise.
        particles->ZZZ->AddComponent<game::ParticleRemoverOnActiveFalse>();
        particles->EffectCharm->AddComponent<game::EffectAnime>();
    }
    // A character: a status record with a head, and a face under it.
    GameObject* Character(const std::string& name) {
        // The status record is what makes the object a character to the manager. Sleep marks hang
        // on Headtrm, and the blush goes to the child named face, so that name must stay.
        GameObject* body = engine_->CreateGameObject(name);
        auto* status = body->AddComponent<game::CharacterStatus>();
        GameObject* head = engine_->CreateGameObject("Head");
        head->transform().SetParent(&body->transform(), false);
        GameObject* face = engine_->CreateGameObject("face");
        face->transform().SetParent(&head->transform(), false);
        status->Headtrm = engine::Ref<engine::Transform>(&head->transform());
        return body;
    }
    // Has no status record, so the manager treats it as a plain object.
    GameObject* Prop(const std::string& name) { return engine_->CreateGameObject(name); }
    // Gives null for an effect that hangs under nothing, so it can be compared directly with a
    // carrier.
    static GameObject* Parent(GameObject* effect) {
        engine::Transform* p = effect->transform().parent();
        return p ? &p->gameObject() : nullptr;
    }
    // One second is 50 steps of 0.02. The added 0.5 rounds to the nearest step where the cast
    // would cut off: 10.1 seconds make 505 steps.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i) engine_->Step(0.02f);
    }

    std::unique_ptr<engine::Engine> engine_;
    ParticleManager* particles = nullptr;
};

TEST_F(ParticlePoolTest, AFullPoolHandsItsEntriesOutInTurnToTheNextCarrier) {
    std::vector<GameObject*> carriers;
    // Eleven requests for ten places: the first ten fill the pool and the last has to take an
    // entry from its carrier.
    for (int i = 0; i < 11; ++i) {
        carriers.push_back(Character("Sleeper" + std::to_string(i)));
        particles->MakeParticle(carriers.back(), P::ZZZ, true);
    }
    ASSERT_EQ(particles->Pool_ZZZ.size(), 10u);
    GameObject* first = particles->Pool_ZZZ[0].get();
    EXPECT_EQ(particles->LastMark.get(), first) << "the eleventh takes entry 0";
    EXPECT_EQ(Parent(first), &carriers[10]->GetComponent<game::CharacterStatus>()->Headtrm->gameObject())
        << "under the new sleeper's head";
    // Entry 0 has just been handed out, so entry 1 is next in turn.
    EXPECT_EQ(particles->cntZZZ, 1);

    std::vector<GameObject*> faces;
    for (int i = 0; i < 21; ++i) {
        GameObject* c = Character("Blusher" + std::to_string(i));
        faces.push_back(&c->GetComponent<game::CharacterStatus>()->Headtrm->Find("face")->gameObject());
        particles->MakeParticle(c, P::Blush, true);
    }
    ASSERT_EQ(particles->Pool_Blush.size(), 20u);
    EXPECT_EQ(Parent(particles->Pool_Blush[0].get()), faces[20]) << "the twenty-first moves entry 0 to its face";

    // Steam: once ten exist, the requests cycle over entries 0 to 8; the tenth stays where it was put.
    std::vector<GameObject*> dishes;
    for (int i = 0; i < 10; ++i) {
        dishes.push_back(Prop("Dish" + std::to_string(i)));
        particles->MakeParticle(dishes.back(), P::Yuge, true);
    }
    std::vector<int> turns;
    // Each request's entry is found by comparing LastMark with the pool, which gives the order of
    // the turns as positions.
    for (int i = 0; i < 10; ++i) {
        particles->MakeParticle(Prop("Plate"), P::Yuge, true);
        for (size_t e = 0; e < particles->Pool_Yuge.size(); ++e)
            if (particles->Pool_Yuge[e].get() == particles->LastMark.get()) turns.push_back(static_cast<int>(e));
    }
    EXPECT_EQ(turns, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_EQ(Parent(particles->Pool_Yuge[9].get()), dishes[9]);
}

TEST_F(ParticlePoolTest, EachKindGoesOnlyWhereItBelongs) {
    GameObject* chara = Character("Student");
    GameObject* prop = Prop("Desk");
    // Characters refuse Fun and Yuge, plain objects refuse Blush and Charm, and a null carrier
    // gets nothing.
    particles->MakeParticle(chara, P::Fun, true);
    particles->MakeParticle(chara, P::Yuge, true);
    particles->MakeParticle(prop, P::Blush, true);
    particles->MakeParticle(prop, P::Charm, true);
    particles->MakeParticle(nullptr, P::ZZZ, true);
    // The pools being empty shows that a refused request does not even make an entry.
    EXPECT_TRUE(particles->Pool_Fun.empty());
    EXPECT_TRUE(particles->Pool_Yuge.empty());
    EXPECT_TRUE(particles->Pool_Blush.empty());
    EXPECT_EQ(particles->CharmShown, 0);
    EXPECT_TRUE(particles->Pool_ZZZ.empty());

    particles->MakeParticle(prop, P::Fun, true);
    ASSERT_EQ(particles->Pool_Fun.size(), 1u);
    EXPECT_EQ(Parent(particles->Pool_Fun[0].get()), prop);
    EXPECT_TRUE(particles->Pool_Fun[0]->activeSelf());

    // Two spheres in a row: one effect, moved and played again.
    GameObject* other = Prop("Ball");
    other->transform().setPosition(Vec3(5, 0, 0));
    particles->MakeParticle(prop, P::Sphere1, true);
    GameObject* sphere = particles->SphereEffectObj.get();
    ASSERT_NE(sphere, nullptr);
    // Lets the effect play for a second, so that a time of 0 afterwards proves a restart.
    Seconds(1);
    particles->MakeParticle(other, P::Sphere1, true);
    EXPECT_EQ(particles->SphereEffectObj.get(), sphere);
    EXPECT_EQ(sphere->transform().parent(), nullptr);
    // The sphere is placed a third of a unit above its target, whose y is 0. It has no parent, so
    // these are world coordinates.
    EXPECT_NEAR(sphere->transform().position().y, 1.0f / 3.0f, 1e-5);
    EXPECT_FLOAT_EQ(sphere->transform().position().x, 5);
    EXPECT_NEAR(sphere->GetComponent<engine::ParticleSystem>()->time(), 0, 1e-5) << "restarted";
}

TEST_F(ParticlePoolTest, ASleepMarkAskedWithoutAutoHideLosesItForGood) {
    GameObject* sleeper = Character("Sleeper");
    // The false asks for a mark that stays, which is done by taking the auto-hide component off
    // the pool entry itself.
    particles->MakeParticle(sleeper, P::ZZZ, false);
    GameObject* mark = particles->Pool_ZZZ[0].get();
    engine_->Step(0.02f);  // the removal is carried out at the end of the frame
    EXPECT_EQ(mark->GetComponent<game::ParticleRemoverOnActiveFalse>(), nullptr);
    // Longer than the 10 seconds after which a mark with auto-hide would be gone.
    Seconds(11);
    EXPECT_TRUE(mark->activeSelf()) << "no auto-hide";
    // The pool holds one entry, so nine of these requests fill it and the tenth comes round to
    // entry 0. It asks for auto-hide, but the removed component is not put back.
    for (int i = 0; i < 10; ++i) particles->MakeParticle(Character("Next"), P::ZZZ, true);
    EXPECT_EQ(particles->LastMark.get(), mark) << "reused";
    EXPECT_EQ(mark->GetComponent<game::ParticleRemoverOnActiveFalse>(), nullptr);

    // A mark with its auto-hide: gone 10 s after showing; rescued when its carrier is switched off.
    GameObject* other = particles->Pool_ZZZ[1].get();
    ASSERT_NE(other->GetComponent<game::ParticleRemoverOnActiveFalse>(), nullptr);
    // A little over the 10 seconds, counted from the requests just made.
    Seconds(10.1f);
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(other->transform().parent(), nullptr);
    GameObject* carrier = Prop("Lamp");
    // This is the twelfth request, so it takes entry 1, which still has its auto-hide component.
    particles->MakeParticle(carrier, P::ZZZ, true);
    GameObject* shown = particles->LastMark.get();
    carrier->SetActive(false);
    // The component notices the switched-off carrier only while the engine steps, so ten steps are
    // run.
    Seconds(0.2f);
    EXPECT_EQ(shown->transform().parent(), nullptr) << "left the switched-off carrier";
}

TEST_F(ParticlePoolTest, TheBlushSitsByTheFirstMatchingNameRow) {
    struct Case {
        const char* name;
        Vec3 at;
    };
    // The first matching row wins, so order decides where a name fits several. PlayerGirl fits
    // rows 5 and 13 and gets 5; PlayerBoy fits only 13. Man_Worker has a row for names that begin
    // with it, which A_Man_Worker misses.
    const Case cases[] = {
        {"PlayerGirl", {0, 0.0095f, 0}},        // row 5 before row 13
        {"PlayerBoy", {0, 0.0219f, -0.0005f}},  // row 13
        {"TeddyBear", {0, 0.052f, -0.011f}},    // row 11
        {"Man_Worker", {0, 0.0019f, 0.0163f}},  // begins with
        {"A_Man_Worker", {0, 0.0073f, 0.0227f}}, {"sorane", {0, 0.0561f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 at = ParticleManager::GetBlushPos(c.name);
        EXPECT_FLOAT_EQ(at.y, c.at.y);
        EXPECT_FLOAT_EQ(at.z, c.at.z);
    }
    EXPECT_EQ(ParticleManager::GetBlushScale("TeddyBear"), Vec3(3, 2, 2));
    // A name that only contains Teddy must get the same scale as TeddyBear, this time on a real
    // pool entry.
    GameObject* teddy = Character("Teddy_Show");
    particles->MakeParticle(teddy, P::Blush, true);
    EXPECT_EQ(particles->Pool_Blush[0]->transform().localScale(), Vec3(3, 2, 2));
    // The position is local, so the offset from the table is measured from the face.
    EXPECT_EQ(particles->Pool_Blush[0]->transform().localPosition(), ParticleManager::GetBlushPos("Teddy_Show"));
}

TEST_F(ParticlePoolTest, TheCharmRisesUnderItsCharacterAndEnds) {
    GameObject* chara = Character("Charmed");
    particles->MakeParticle(chara, P::Charm, true);
    EXPECT_EQ(particles->CharmShown, 1);
    std::vector<game::EffectAnime*> rising;
    chara->GetComponentsInChildren(rising, true);
    ASSERT_EQ(rising.size(), 1u);
    EXPECT_FLOAT_EQ(rising[0]->transform().localPosition().y, -1);
    // A Ref turns empty when its object is destroyed, so it can be asked after the removal, when a
    // plain pointer would dangle.
    engine::Ref<GameObject> effect(&rising[0]->gameObject());
    // The charm climbs from -1 to 9 in these five seconds, 2 units a second. One more second takes
    // it to 11, past the limit of 10.
    Seconds(5);
    EXPECT_TRUE(effect) << "at 9, below MaxY 10";
    Seconds(1);
    EXPECT_FALSE(effect) << "above MaxY: removed";
}

TEST_F(ParticlePoolTest, UnderMemorySaveTheEleventhHitSparkReusesEntryZero) {
    // Builds everything again with the setting in place, because the manager reads it when it
    // wakes.
    Build(true);
    EXPECT_EQ(particles->MaxSparkSmoke1, 10);
    // The sparks lie at x = 0 to 10, so an x of 10 on entry 0 shows that the eleventh has taken it
    // over.
    for (int i = 0; i < 11; ++i) particles->MakeParticle(P::SparkSmoke1, Vec3(i, 0, 0), engine::Quat(1, 0, 0, 0));
    ASSERT_EQ(particles->Pool_SparkSmoke1.size(), 10u);
    EXPECT_EQ(particles->LastSpark.get(), particles->Pool_SparkSmoke1[0].get());
    EXPECT_FLOAT_EQ(particles->LastSpark->transform().position().x, 10);
}

TEST_F(ParticlePoolTest, AnEntryDestroyedWithItsCarrierIsMadeAnewAndAMissingTemplateWarnsOnce) {
    // With room for only two, the third request already comes back to entry 0.
    particles->Max = 2;
    GameObject* a = Prop("A");
    particles->MakeParticle(a, P::Fun, true);
    particles->MakeParticle(Prop("B"), P::Fun, true);
    engine::Destroy(a);
    // Destroy takes effect at the end of a frame, and the effect goes with the carrier it hangs
    // under.
    engine_->Step(0.02f);
    // The pool keeps the place but its Ref is empty; the next turn has to fill it anew and not use
    // it as it is.
    EXPECT_FALSE(particles->Pool_Fun[0]);
    GameObject* c = Prop("C");
    particles->MakeParticle(c, P::Fun, true);
    ASSERT_TRUE(particles->Pool_Fun[0]);
    EXPECT_EQ(Parent(particles->Pool_Fun[0].get()), c);

    // Drops earlier lines, so only warnings from the three requests below are counted.
    engine::Log::ClearRecent();
    particles->Heart = nullptr;
    particles->ZZZ = nullptr;
    for (int i = 0; i < 3; ++i) particles->MakeParticle(Prop("D"), P::ZZZ, true);
    size_t warnings = 0;
    for (const auto& e : engine::Log::Recent())
        if (e.level == engine::LogLevel::Warning && e.text.find("ZZZ") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u);
    // Without a template no entry is added, not even an empty one.
    EXPECT_TRUE(particles->Pool_ZZZ.empty());
}

TEST_F(ParticlePoolTest, RequestsOnFullPoolsAllocateNothing) {
    std::vector<GameObject*> carriers, props;
    // Objects and their names are made ahead of time, so they do not count in the measured round.
    for (int i = 0; i < 24; ++i) carriers.push_back(Character("C" + std::to_string(i)));
    for (int i = 0; i < 24; ++i) props.push_back(Prop("P" + std::to_string(i)));
    auto round = [&] {
        for (GameObject* c : carriers) {
            particles->MakeParticle(c, P::Blush, true);
            particles->MakeParticle(c, P::ZZZ, true);
        }
        for (GameObject* p : props) {
            particles->MakeParticle(p, P::Fun, true);
            particles->MakeParticle(p, P::Yuge, true);
        }
        for (int i = 0; i < 24; ++i) particles->MakeParticle(P::SparkSmoke1, Vec3(i, 0, 0), engine::Quat(1, 0, 0, 0));
    };
    // Every pool full, and the turns of entries over carriers have come round whole.
    for (int i = 0; i < 16; ++i) round();
    engine::Log::SetEnabled(false);  // the spark smoke's turn line is a diagnostic only
    // The counter has been running since long before, so only the difference over one round says
    // anything.
    const long before = kvtest::g_allocations.load();
    round();
    // Taken before logging is switched on again and before the check, so neither can add to the
    // number.
    const long allocated = kvtest::g_allocations.load() - before;
    engine::Log::SetEnabled(true);
    EXPECT_EQ(allocated, 0);
}

}  // namespace
