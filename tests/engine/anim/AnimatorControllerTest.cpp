// Controller assets: read from assets/anim by name, cached, and tolerant of bad content.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "AnimTestSupport.h"
#include "engine/core/Resources.h"

namespace {

using engine::AnimatorController;

// The eight faults are the unknown type "vector", the second "Open", the default state "Nowhere",
// the zero length, the second "Idle", the state without a name, the event time above 1 and the
// event without a method.
TEST(AnimatorControllerTest, BadEntriesAreRepairedOrSkippedAndTheRestLoads) {
    engine::Log::ClearRecent();
    std::string error;
    auto c = AnimatorController::FromJson("broken", R"({
      "parameters": [{"name": "Speed", "type": "vector"}, {"name": "Open", "type": "bool", "default": true},
                     {"name": "Open", "type": "int"}],
      "layers": [{"name": "Base Layer", "defaultState": "Nowhere", "states": [
        {"name": "Idle", "length": 0, "loop": true},
        {"name": "Idle", "length": 3},
        {"length": 2},
        {"name": "Kick", "length": 1.5, "speed": 2,
         "events": [{"time": 1.5, "method": "OnKickAttackEnd"}, {"time": 0.2}, {"time": 0.1, "method": "Kick"}]}
      ]}]
    })",
                                          error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(engine::Log::CountAtLeast(engine::LogLevel::Error), 8u);  // one per fault
    // "Speed" is dropped for its type and the later "Open" as a duplicate, so the first "Open", a
    // bool that defaults to true, is the one left.
    ASSERT_EQ(c->parameters().size(), 1u);
    EXPECT_TRUE(c->parameters()[0].defaultBool);
    const auto& states = c->layers()[0].states;
    // "Idle" and "Kick" remain, so "Kick" has index 1 although it was written fourth.
    ASSERT_EQ(states.size(), 2u);
    // An unknown default state falls back to the first one.
    EXPECT_EQ(c->layers()[0].defaultState, 0);
    EXPECT_FLOAT_EQ(states[0].length, 1.0f);  // a zero length is replaced
    ASSERT_EQ(states[1].events.size(), 2u);
    EXPECT_EQ(states[1].events[0].method, "Kick");    // sorted by time
    // Event times are fractions of the state's length, so 1.5 becomes 1 even though this state
    // lasts 1.5 s.
    EXPECT_FLOAT_EQ(states[1].events[1].time, 1.0f);  // clamped into the pass
}

TEST(AnimatorControllerTest, StructuralFaultsFailWithAMessage) {
    // In turn: text that is no JSON, an array at the top, an empty layer list, and an empty layer
    // list with a number for the parameters.
    const char* texts[] = {"{ not json", "[1, 2]", R"({"layers": []})", R"({"layers": [], "parameters": 3})"};
    for (const char* text : texts) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson("bad", text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(AnimatorControllerTest, StatesAreFoundByNameFullPathOrHash) {
    std::string error;
    auto c = AnimatorController::FromJson(
        "names", R"({"layers": [{"name": "Fly", "states": [{"name": "Fly Start"}, {"name": "Fly Loop"}]}]})", error);
    ASSERT_TRUE(c) << error;
    // The result is the state's index within its layer, or -1 when nothing matches.
    EXPECT_EQ(c->FindState(0, "Fly Loop"), 1);
    EXPECT_EQ(c->FindState(0, "Fly.Fly Start"), 0);
    // The layer's prefix with no state after it matches nothing.
    EXPECT_EQ(c->FindState(0, "Fly."), -1);
    // There is only layer 0, so asking for layer 1 must give -1 as well.
    EXPECT_EQ(c->FindState(1, "Fly Start"), -1);
    EXPECT_EQ(c->FindStateByHash(0, AnimatorController::StringToHash("Fly.Fly Loop")), 1);
    EXPECT_NE(AnimatorController::StringToHash("Fly Start"), AnimatorController::StringToHash("Fly Loop"));
}

// Points the asset root at a temporary folder, so the tests can write and delete controllers
// without touching the shipped ones.
class ControllerFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root_ = std::filesystem::temp_directory_path() / ("kv-anim-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "anim" / "people");
        engine::Resources::SetAssetRoot(root_.string());
        // The cache is static and outlives a test, so it is emptied before and after each one;
        // otherwise a name loaded earlier would hide the file written here.
        AnimatorController::ClearCache();
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        AnimatorController::ClearCache();
        engine::Resources::SetAssetRoot(savedRoot_);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the rescan looks for it.
        std::ofstream(root_ / relative) << text;
        engine::Resources::Rescan();
    }

    engine::Engine engine_;
    // Read while the fixture is constructed, before SetUp changes the root, so TearDown can put
    // the old one back.
    std::string savedRoot_ = engine::Resources::AssetRoot();
    std::filesystem::path root_;
};

TEST_F(ControllerFilesTest, LoadsByNameOnceAndSharesTheAsset) {
    Write("anim/people/Student.json", R"({"layers": [{"name": "Base Layer", "states": [{"name": "Idle"}]}]})");
    auto first = AnimatorController::Load("people/Student");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "people/Student");
    // With the file gone, the second load can only succeed from the cache, and the comparison
    // shows it is the same object.
    std::filesystem::remove(root_ / "anim/people/Student.json");
    EXPECT_EQ(AnimatorController::Load("people/Student"), first);  // cached
}

TEST_F(ControllerFilesTest, MissingBrokenOrUnsafeNamesLogOnceAndGiveNothing) {
    Write("anim/Broken.json", "{ \"layers\": ");
    // "Missing" has no file, "Broken" is JSON cut short, and the names with ".." or a leading
    // slash point outside the anim folder.
    for (const char* name : {"Missing", "Broken", "../secrets", "/etc/passwd", "people/../../x", ""}) {
        EXPECT_FALSE(AnimatorController::Load(name)) << name;
        // The repeated call must fail again without a new message, so a failure has to be
        // remembered by name.
        EXPECT_FALSE(AnimatorController::Load(name)) << name;
    }
    EXPECT_EQ(engine::Log::CountAtLeast(engine::LogLevel::Error), 6u);  // one each, not one per call
}

TEST_F(ControllerFilesTest, AnimatorInSceneFileUsesTheNamedController) {
    Write("anim/Door.json", R"({"parameters": [{"name": "Open", "type": "bool"}],
                               "layers": [{"name": "Base Layer", "states": [{"name": "Closed"}]}]})");
    engine::GameObject* door = engine::GameObject::Create("Door");
    auto* a = door->AddComponent<engine::Animator>();
    a->controller = "Door";
    // No step has run since the controller was named, so the animator must load it on first use
    // for the parameter to exist.
    a->SetBool("Open", true);
    EXPECT_TRUE(a->GetBool("Open"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
}

}  // namespace

namespace {

TEST(ShippedControllersTest, EveryControllerUnderAssetsLoadsCleanly) {
    engine::Engine engine;
    // Starts from an empty cache, so each controller is really read from its file and its messages
    // are counted.
    AnimatorController::ClearCache();
    engine::Log::ClearRecent();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Resources::AssetRoot() + "/anim")) {
        if (entry.path().extension() != ".json") continue;
        // Turns a file path into the name Load expects: anim/people/Student.json becomes
        // people/Student, with forward slashes on every platform.
        std::filesystem::path relative =
            std::filesystem::relative(entry.path(), engine::Resources::AssetRoot() + "/anim").replace_extension();
        names.push_back(relative.generic_string());
    }
    // Without this an empty folder would pass, as the loop below would check nothing.
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_TRUE(AnimatorController::Load(name)) << name;
    // Load also succeeds for a controller with repaired entries, so the log is what shows such
    // faults, down to warnings.
    EXPECT_EQ(engine::Log::CountAtLeast(engine::LogLevel::Warning), 0u);
    AnimatorController::ClearCache();
}

}  // namespace
