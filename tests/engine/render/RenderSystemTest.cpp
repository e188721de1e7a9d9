// The render system itself: a visibility pass that does not allocate, materials read from the asset
// folder (and names that must not become paths), and the runner's view of the render state.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/ScriptCommands.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

#include "support/CountingAllocator.h"

namespace engine {
namespace {

// Runs the render system on its own terms: the visibility pass under an allocation counter,
// material files read from a temporary asset folder, and render state read back as text and
// through reflection. The first test warms the system with whole frames and then calls the pass
// directly, so only its own work is counted. The folder tests write files before the engine is
// built, since the engine is given the root in its options. The last tests read the state the way
// tools do, by command name and by field name.
TEST(RenderSystemTest, VisibilityPassDoesNotAllocateInSteadyState) {
    Engine engine;
    GameObject* cam = engine.CreateGameObject("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<Camera>();
    // Has no MainCamera tag, so the pass also has a camera to handle that the culling group does
    // not follow.
    engine.CreateGameObject("Side Camera")->AddComponent<Camera>();
    std::vector<GameObject*> props;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = engine.CreateGameObject("Prop");
        // Spreads the props over x from -10 to 9 and z from 0 to 199, some in view and some not.
        go->transform().setPosition({static_cast<float>(i % 20) - 10, 0, static_cast<float>(i)});
        go->AddComponent<MeshRenderer>();
        props.push_back(go);
    }
    CullingGroup group;
    group.SetBoundingDistances({1, 5, 10, 30, 100});
    group.SetBoundingSpheres(std::vector<BoundingSphere>(50, BoundingSphere{{0, 0, 5}, 1}));
    int changes = 0;
    group.setOnStateChanged([&](const CullingGroupEvent&) { ++changes; });
    RenderSystem* system = engine.system<RenderSystem>();
    ASSERT_NE(system, nullptr);
    // The first passes may allocate while their buffers grow, so they run before the count is
    // read.
    engine.StepFrames(2, 1.0f / 60.0f);

    const long before = kvtest::g_allocations.load();
    for (int frame = 0; frame < 10; ++frame) {
        // Things move, so visibility changes and notices go out on the way.
        for (GameObject* go : props) go->transform().setPosition(go->transform().position() + Vec3(0, 0, -15));
        // The near side starts at 5 - 1 = 4, band 1. The first move puts it at 11, band 3, and the
        // fourth at 32, band 4, so notices go out inside the counted loop.
        for (auto& s : group.boundingSpheres()) s.position.z += 7;
        // Called directly, so allocations made elsewhere in an engine step do not enter the count.
        system->OnAfterLateUpdate();
    }
    EXPECT_EQ(kvtest::g_allocations.load() - before, 0);
    // Guards against a pass that allocates nothing because it reports nothing.
    EXPECT_GT(changes, 0);
}

class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        root = std::filesystem::temp_directory_path() / ("kv-render-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "materials");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // an engine reads it.
        std::ofstream(root / "materials" / "Brick.json")
            << R"({"shader": "Standard", "colors": [{"name": "_Color", "value": [0.6, 0.3, 0.2, 1]}]})";
        std::ofstream(root / "materials" / "Broken.json") << "{ not json";
        // Lies one level above the materials folder, with a shader name that would show at once if
        // it were loaded.
        std::ofstream(root / "secret.json") << R"({"shader": "Leaked"})";
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
};

TEST_F(AssetFolderTest, MaterialsLoadByNameAndBadOnesAreReported) {
    EngineOptions options;
    options.assetRoot = root.string();
    Engine engine(options);
    RenderSystem* system = engine.system<RenderSystem>();
    ASSERT_NE(system, nullptr);

    auto brick = system->SharedMaterial("Brick");
    EXPECT_EQ(brick->name(), "Brick");
    EXPECT_EQ(brick->color(), (Color{0.6f, 0.3f, 0.2f, 1}));

    Log::ClearRecent();
    auto broken = system->SharedMaterial("Broken");
    // The log was cleared just before, so this single error belongs to the broken file.
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 1u);
    EXPECT_FALSE(broken->HasProperty("_Color")) << "an unreadable file gives an empty material";

    // A name is never a path out of the materials folder.
    for (const char* name : {"../secret", "..", "/materials/Brick", "a\\b"}) {
        auto m = system->SharedMaterial(name);
        // An unknown name gives a material with the default shader; reading secret.json would show
        // "Leaked" here.
        EXPECT_EQ(m->shader(), "Standard") << name;
        // Brick.json does hold _Color, so its absence shows that the name with a leading slash did
        // not reach that file.
        EXPECT_FALSE(m->HasProperty("_Color")) << name;
    }
}

TEST(RenderCommandTest, ShowsSettingsAndSky) {
    Engine engine;
    RenderSettings::Get().fog = true;
    RenderSettings::Get().skybox = engine.system<RenderSystem>()->SharedMaterial("Sky");
    const ScriptCommand* command = FindScriptCommand("render");
    ASSERT_NE(command, nullptr);
    std::string out;
    // The command returns its error text, empty on success, and writes its output to the string
    // passed in.
    EXPECT_EQ((*command)({}, out), "");
    EXPECT_NE(out.find("\"fog\": true"), std::string::npos) << out;
    EXPECT_NE(out.find("\"skybox\": \"Sky\""), std::string::npos) << out;
    out.clear();
    // The command takes no arguments, so one too many must give an error message.
    EXPECT_NE((*command)({"extra"}, out), "");
}

TEST(RenderCommandTest, RendererStateIsReadableThroughReflection) {
    Engine engine;
    auto* r = engine.CreateGameObject("Wall")->AddComponent<MeshRenderer>();
    // The first call to material() makes the default instance, which is the one the field read
    // below has to show.
    r->material().SetFloat("_Glossiness", 0.5f);
    const FieldInfo* material = r->type().findField("material");
    const FieldInfo* visible = r->type().findField("isVisible");
    ASSERT_NE(material, nullptr);
    ASSERT_NE(visible, nullptr);
    const Value v = ReadField(*material, static_cast<Component*>(r), nullptr);
    EXPECT_EQ(v.get("name").asString(), "Default-Material (Instance)");
    EXPECT_NE(v.toJson().find("_Glossiness"), std::string::npos);
    // No camera exists and no frame has run, so nothing has marked the renderer visible.
    EXPECT_FALSE(ReadField(*visible, static_cast<Component*>(r), nullptr).asBool());
}

}  // namespace
}  // namespace engine
