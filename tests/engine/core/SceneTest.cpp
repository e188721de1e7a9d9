/*
 * Loads scenes and templates from a test asset directory and checks what survives, what is
 * replaced and what is logged. The tests drive an Engine through SceneManager, its scenes() and
 * Resources, step it where a load or a destruction has to complete, then find objects by name and
 * read the fields of their Recorder components. Scene changes take two routes: LoadNow and
 * LoadFromText act within the call, while LoadScene and LoadSceneAsync need a later Step. Failed
 * loads return null or false.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestComponents.h"
#include "engine/core/NameErrors.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneBuilder.h"

using namespace engine;
using coretest::Recorder;

namespace {

EngineOptions TestAssets() {
    EngineOptions o;
    o.assetRoot = KV_TEST_DATA_DIR "/assets";
    return o;
}

// Searches the kept entries for a substring, so a test that must not see older lines clears them
// first.
bool LogHas(const std::string& text) {
    for (const auto& e : Log::Recent())
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

TEST(Scenes, SyncLoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    Engine e(TestAssets());
    ASSERT_NE(e.scenes().LoadNow("One"), nullptr);
    GameObject* keeper = e.Find("Keeper");
    e.DontDestroyOnLoad(*keeper);
    // A Ref tests false once its object is gone, which a raw pointer could not show.
    Ref<GameObject> local(e.Find("Local"));
    ASSERT_TRUE(SceneManager::LoadScene("Two"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "One");
    e.Step(kFrame);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
    EXPECT_FALSE(local);
    EXPECT_EQ(e.Find("Keeper"), keeper);
    EXPECT_EQ(e.FindPath("Keeper")->GetComponent<Recorder>()->label, "kept");
    EXPECT_TRUE(SceneManager::GetActiveScene().section("fog").get("on").asBool());
    Vec3 p = e.Find("Arrived")->transform().position();
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
}

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Engine e(TestAssets());
    e.scenes().LoadNow("One");
    auto op = SceneManager::LoadSceneAsync("Two");
    op->allowSceneActivation = false;
    // Ten frames give the load ample time; with activation held back it must still stop at 0.9.
    for (int i = 0; i < 10; ++i) e.Step(kFrame);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "One");
    op->allowSceneActivation = true;
    e.Step(kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
    // Every object of the new scene starts before its first update.
    e.Step(kFrame);
    EXPECT_EQ(e.pendingStarts(), 0u);
}

TEST(Scenes, BadFieldsAndUnknownComponentsAreReportedAndTheRestLoads) {
    Engine e(TestAssets());
    Log::ClearRecent();
    ASSERT_NE(e.scenes().LoadNow("Broken"), nullptr);
    EXPECT_EQ(e.Find("Good")->GetComponent<Recorder>()->speed, 4);
    auto* bad = e.Find("BadField")->GetComponent<Recorder>();
    // The refused speed keeps its default of 1, and label on the same component still loads.
    EXPECT_EQ(bad->speed, 1);
    EXPECT_EQ(bad->label, "still here");
    // The unknown component type costs only itself: the Recorder on the same object is still
    // added.
    EXPECT_NE(e.Find("Unknown")->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(LogHas("Broken.json: object 'BadField': Recorder: field 'speed': expected an integer"));
    EXPECT_TRUE(LogHas("Recorder 'nosuch': no such field"));
    EXPECT_TRUE(LogHas("object 'Unknown': component 'NoSuchComponent': no such component type"));
    EXPECT_EQ(NameErrors::Count(), 2u);  // the misspelt names, each once
    EXPECT_TRUE(LogHas("no object at path \"Missing/Path\""));
    EXPECT_EQ(e.scenes().LoadFromText("{ not json", "Bad"), nullptr);
}

TEST(Scenes, TemplatesLoadWithoutRegardToCaseAndClonesRemapInnerReferences) {
    Engine e(TestAssets());
    GameObject* bat = Resources::Load("enemy/BAT");
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(Resources::Load("Enemy/Bat"), bat);
    EXPECT_EQ(e.FindWithTag("Enemy"), nullptr);  // templates are not in the world
    // Clears earlier hooks so that the first entry must come from the clone.
    coretest::Journal().clear();
    GameObject* copy = e.Instantiate(*bat);
    EXPECT_EQ(copy->name(), "Bat(Clone)");
    EXPECT_EQ(copy->layer(), 30);
    EXPECT_EQ(e.FindWithTag("Enemy"), copy);
    auto* r = copy->GetComponent<Recorder>();
    GameObject* wing = copy->transform().Find("Wing") ? &copy->transform().Find("Wing")->gameObject() : nullptr;
    ASSERT_NE(wing, nullptr);
    EXPECT_EQ(r->target.get(), wing);
    EXPECT_EQ(r->peer.get(), wing->GetComponent<Recorder>());
    EXPECT_EQ(r->label, "bat");
    EXPECT_EQ(coretest::Journal().front(), "Bat(Clone).Awake");
    // A copy of a live object points into the copy, and outward references stay.
    GameObject* outside = e.CreateGameObject("Outside");
    // target now leaves the copied tree while peer still points inside it, so one clone shows both
    // rules: target stays, and peer moves to the new wing.
    r->target = Ref<GameObject>(outside);
    GameObject* second = e.Instantiate(*copy);
    EXPECT_EQ(second->name(), "Bat(Clone)(Clone)");
    EXPECT_EQ(second->GetComponent<Recorder>()->target.get(), outside);
    EXPECT_EQ(second->GetComponent<Recorder>()->peer->gameObject().transform().parent(), &second->transform());
    EXPECT_EQ(Resources::Load("Enemy/Nobody"), nullptr);
}

TEST(Scenes, WrittenSceneReadsBackTheSame) {
    Engine e(TestAssets());
    e.scenes().LoadNow("Two");
    Value first = SceneBuilder::WriteScene(SceneManager::GetActiveScene(), false);
    // Loading the written text and writing it again compares two outputs of the same writer, so
    // differences in layout from the asset file do not matter.
    e.scenes().LoadFromText(first.toJson(), "Two");
    Value second = SceneBuilder::WriteScene(SceneManager::GetActiveScene(), false);
    EXPECT_EQ(first.toJson(), second.toJson());
}

// Run under the address sanitizer: a queue entry left to a freed object would be reached here.
TEST(Scenes, ObjectsWaitingToBeDestroyedWhenTheirSceneGoesAreNotReachedAgain) {
    // Held by pointer so that the engine can be destroyed while an object still waits in its
    // queue.
    auto e = std::make_unique<Engine>(TestAssets());
    ASSERT_NE(e->scenes().LoadNow("One"), nullptr);
    // Only queues the component; the LoadNow that follows frees it before the queue is handled in
    // Step.
    Destroy(e->Find("Local")->GetComponent<Recorder>());
    ASSERT_NE(e->scenes().LoadNow("Two"), nullptr);  // the first scene's objects go at once
    e->Step(kFrame);
    GameObject* waiting = e->CreateGameObject("Waiting");
    Destroy(waiting);
    e.reset();  // the engine goes before the end of the frame
    SUCCEED();
}
