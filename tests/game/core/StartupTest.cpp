// The start-up chain: the services made in the first scene, the fader, the object holder, the
// avatar-rebuilding scene and the loading scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/charamake/CharaMakeManager.h"
#include "game/core/DestroyManager.h"
#include "game/core/FadeManager.h"
#include "game/core/LaunchLoad.h"
#include "game/core/LoadGameLaunch.h"

namespace {

// Runs the start-up scenes in an engine and checks what is left after a set number of frames.
// SetUp empties the save store and the recent log, then hooks a listener that writes each loaded
// scene's name into loads_, so LoadsOf can tell one transition from two. The cases load a scene
// with LoadNow or build the fader and holder by hand, step frames, and then read the services
// through Instance() or FindObjectOfType. In the avatar case the fader and the stored choices are
// put in place before LoadNow, because the scene works from them.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::CloseMain();  // a fresh in-memory store for every case
        engine::Log::ClearRecent();
        // Hooked up before a case loads its first scene, so the case's own LoadNow is counted
        // along with the transitions.
        engine_.scenes().sceneLoaded.push_back([this](engine::Scene& s) { loads_.push_back(s.name()); });
    }
    void TearDown() override { engine::SaveStore::CloseMain(); }

    std::string Active() { return engine_.scenes().active().name(); }
    int LoadsOf(const std::string& name) const {
        int n = 0;
        for (const auto& l : loads_) n += l == name;
        return n;
    }
    // The text must match whole and at level Error; a warning with the same words adds nothing.
    size_t RecentErrorsSaying(const std::string& text) const {
        size_t n = 0;
        for (const auto& e : engine::Log::Recent()) n += e.level == engine::LogLevel::Error && e.text == text;
        return n;
    }
    // A fader in a scene of its own, made by the test.
    game::FadeManager* MakeFader() {
        return engine_.CreateGameObject("FadeManager")->AddComponent<game::FadeManager>();
    }

    engine::Engine engine_;
    std::vector<std::string> loads_;
};

TEST_F(StartupTest, FirstSceneMakesTheFiveServicesPersistentAndGoesToTheTitleAfterATenthOfASecond) {
    ASSERT_NE(engine_.scenes().LoadNow("Splash"), nullptr);
    // Looked up by registered name, so an unregistered type fails at Find, apart from the failure
    // of a service that was not made.
    for (const char* type : {"SoundManager", "CharaMakeRigManager", "Localize", "LoadGameManager", "SettingManager"}) {
        const engine::ComponentType* t = engine::ComponentType::Find(type);
        ASSERT_NE(t, nullptr) << type;
        engine::Component* c = engine_.FindObjectOfType(*t);
        ASSERT_NE(c, nullptr) << type;
        EXPECT_EQ(c->gameObject().scene(), &engine_.scenes().persistent()) << type;
    }
    engine_.StepFrames(3);  // 0.05 s
    EXPECT_EQ(Active(), "Splash");
    // Nine frames in all make 0.15 s, clear of the 0.1 s mark, where the rounding of 1/60 s steps
    // could decide a closer check.
    engine_.StepFrames(6);
    EXPECT_EQ(Active(), "Title");
    EXPECT_NE(game::FadeManager::Instance(), nullptr) << "the fader came along";
    EXPECT_NE(game::DestroyManager::Instance(), nullptr);
}

TEST_F(StartupTest, FaderCoversChangesTheSceneAndUncoversIgnoringARepeatedRequest) {
    ASSERT_NE(engine_.scenes().LoadNow("Demo"), nullptr);
    game::FadeManager* fader = MakeFader();
    // Held through a Ref, which tests false once its object is destroyed; the raw pointer could
    // not show that the scene change had removed the fader.
    engine::Ref<game::FadeManager> ref(fader);
    fader->LoadScene("Demo", 0.1f);
    fader->LoadScene("Demo", 0.1f);
    EXPECT_EQ(fader->NowScene, "Demo");
    EXPECT_TRUE(fader->isFading);
    float highest = 0;
    // Thirty frames are 0.5 s, enough for covering, the load and uncovering. The peak is gathered
    // frame by frame because the alpha has dropped again by the end.
    for (int i = 0; i < 30; ++i) {
        engine_.StepFrames(1);
        ASSERT_TRUE(ref) << "the fader lives across the load";
        highest = std::max(highest, ref->fadeAlpha);
    }
    EXPECT_EQ(LoadsOf("Demo"), 2) << "the test's own load and one transition";
    EXPECT_FLOAT_EQ(highest, 1.0f);
    EXPECT_FALSE(ref->isFading);
    EXPECT_EQ(ref->NowScene, "");
    EXPECT_LT(ref->fadeAlpha, 0.2f);
}

TEST_F(StartupTest, ASecondFaderOrObjectHolderDestroysItsWholeObject) {
    MakeFader();
    engine_.CreateGameObject("DestroyManager")->AddComponent<game::DestroyManager>();
    engine_.CreateGameObject("Fader2")->AddComponent<game::FadeManager>();
    engine_.CreateGameObject("Holder2")->AddComponent<game::DestroyManager>();
    // The removal is looked for only after a frame has run. A null path shows that the whole
    // object went, not just the second component.
    engine_.StepFrames(1);
    EXPECT_EQ(engine_.FindPath("Fader2"), nullptr);
    EXPECT_EQ(engine_.FindPath("Holder2"), nullptr);
    EXPECT_EQ(game::FadeManager::Instance()->gameObject().name(), "FadeManager");
    EXPECT_EQ(game::DestroyManager::Instance()->gameObject().name(), "DestroyManager");
}

TEST_F(StartupTest, MissingFaderIsReportedWithoutABlank) {
    EXPECT_EQ(game::FadeManager::Instance(), nullptr);
    // The single Instance() call above logs exactly one error, and the comparison is on the whole
    // text, so a change of spacing in the message breaks this check.
    EXPECT_EQ(RecentErrorsSaying("FadeManageris nothing"), 1u);
    EXPECT_EQ(game::DestroyManager::Instance(), nullptr);
    EXPECT_EQ(RecentErrorsSaying("DestroyManageris nothing"), 1u);
}

TEST_F(StartupTest, ObjectHolderDestroysWhatStillExistsAndEmptiesItsList) {
    auto* holder = engine_.CreateGameObject("DestroyManager")->AddComponent<game::DestroyManager>();
    engine::GameObject* a = engine_.CreateGameObject("A");
    engine::GameObject* b = engine_.CreateGameObject("B");
    holder->AddDestroyObj(a);
    holder->AddDestroyObj(b);
    engine_.Destroy(a);
    // A frame passes so that A is gone while the holder still lists it; DestoryAll must then step
    // over the dead entry and still reach B.
    engine_.StepFrames(1);
    holder->DestoryAll();
    engine_.StepFrames(1);
    EXPECT_EQ(engine_.FindPath("B"), nullptr);
    EXPECT_TRUE(holder->DestroyObj.empty());
}

TEST_F(StartupTest, AvatarSceneSwitchesAvatarPreparesTheHandOverAndFadesToLoadingOnce) {
    MakeFader();
    // A stored boy in the dog costume; no girl is stored.
    const std::string boy = game::CharaMakeManager::GetKeyOption(0, 0);
    // The key is the avatar's prefix plus the field name. The 4 in the first slot is the only
    // non-zero choice, so finding it again in ClothNum[0] shows that the stored list was read.
    engine::SaveStore::Main().Save(boy + "FaceNum", std::vector<int>{0, 0, 0, 0, 0, 0});
    engine::SaveStore::Main().Save(boy + "ClothNum", std::vector<int>{4, 0, 0, 0, 0, 0});
    ASSERT_NE(engine_.scenes().LoadNow("LoadGameLaunch"), nullptr);
    engine_.StepFrames(1);
    game::CharaMakeManager* maker = game::CharaMakeManager::Instance();
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->CharaNum, 0);
    EXPECT_EQ(maker->ClothNum[0], 4) << "the other avatar is built from its stored choices";
    EXPECT_EQ(maker->ClothNum[1], 0);
    EXPECT_TRUE(maker->FaceRig[0]) << "both faces are kept for the playable bodies";
    EXPECT_TRUE(maker->FaceRig[1]);
    auto* launch = engine_.FindObjectOfType<game::LoadGameLaunch>(true);
    ASSERT_NE(launch, nullptr);
    // One frame is enough for the launcher to raise Initialize and switch itself off; the half
    // second stepped afterwards then yields a single load of Launch.
    EXPECT_TRUE(launch->Initialize);
    EXPECT_FALSE(launch->enabled());
    engine_.StepFrames(30);
    EXPECT_EQ(LoadsOf("Launch"), 1);
}

TEST_F(StartupTest, LoadingBarShowsFullAndDoneForTwoFramesBeforeTheWorldReplacesTheScene) {
    ASSERT_NE(engine_.scenes().LoadNow("Launch"), nullptr);
    auto* loader = engine_.FindObjectOfType<game::LaunchLoad>();
    ASSERT_NE(loader, nullptr);
    // Refs turn false when the loading scene is torn down, which is how the loop and the listener
    // notice that the text has gone.
    engine::Ref<engine::Slider> bar = loader->slider;
    engine::Ref<engine::Text> text = loader->NowLoadText;
    ASSERT_TRUE(bar);
    ASSERT_TRUE(text);
    int doneFrames = 0;
    std::string lastText;
    std::string textAsWorldLoads = "(gone)";
    // Added after Launch was loaded, so it first fires for the world. It catches the text at that
    // moment if the object still exists; otherwise the marker stays and the check on it below is
    // skipped.
    engine_.scenes().sceneLoaded.push_back([&](engine::Scene&) {
        if (text) textAsWorldLoads = text->text;
    });
    // Twenty frames bound the wait, so a loader that does not finish fails the checks instead of
    // hanging.
    for (int frame = 0; frame < 20 && Active() == "Launch"; ++frame) {
        engine_.StepFrames(1);
        // Leaves before lastText is overwritten, so it keeps the words of the last frame on which
        // the text existed.
        if (!text) break;
        lastText = text->text;
        if (text->text == "加载完毕") {
            ++doneFrames;
            EXPECT_FLOAT_EQ(bar->value(), 1.0f);
            EXPECT_EQ(Active(), "Launch") << "the world waits while the bar shows done";
        }
    }
    EXPECT_EQ(doneFrames, 2);
    EXPECT_EQ(lastText, "加载完毕");
    if (textAsWorldLoads != "(gone)") {
        EXPECT_EQ(textAsWorldLoads, "正在加载...");
    }
    EXPECT_EQ(Active(), "wkarstvale");
}

}  // namespace
