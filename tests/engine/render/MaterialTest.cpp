// Materials: shared assets versus per-renderer instances, property bags, and materials authored in
// the scene file.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Checks who shares a material and who owns a private copy. Renderers start on a shared pointer;
// asking for the mutable material swaps in an instance for that renderer alone, so edits there do
// not reach the asset or other renderers. Named materials come from the render system, which hands
// out one object per name and updates it in place when values are registered or authored in a
// scene. Identity is therefore compared by pointer and content by property.
TEST(MaterialTest, InstanceIsMadeOnceAndLeavesTheSharedAssetAlone) {
    Engine engine;
    auto* first = engine.CreateGameObject("First")->AddComponent<MeshRenderer>();
    auto* second = engine.CreateGameObject("Second")->AddComponent<MeshRenderer>();
    auto wood = std::make_shared<Material>("Wood");
    wood->setColor({1, 0, 0, 1});
    first->setSharedMaterial(wood);
    second->setSharedMaterial(wood);

    Material& own = first->material();
    EXPECT_EQ(own.name(), "Wood (Instance)");
    EXPECT_EQ(own.color(), (Color{1, 0, 0, 1}));  // starts as a copy
    own.setColor({0, 1, 0, 1});
    // Adds a property the asset lacks, so the check on wood below also covers newly added names,
    // not just changed values.
    own.SetFloat("_Glossiness", 0.8f);

    EXPECT_EQ(&first->material(), &own) << "the instance is made on first use only";
    EXPECT_EQ(first->sharedMaterial().get(), &own) << "the renderer now uses its instance";
    EXPECT_EQ(wood->color(), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(wood->HasProperty("_Glossiness"));
    EXPECT_EQ(second->sharedMaterial(), wood);

    // Handing the renderer a shared material again drops the instance; the next use makes a new one.
    first->setSharedMaterial(wood);
    EXPECT_EQ(first->sharedMaterial(), wood);
    // Compared with wood and not with own: the earlier instance has been dropped, so that
    // reference may no longer be used.
    EXPECT_NE(&first->material(), wood.get());
}

TEST(MaterialTest, RendererWithoutMaterialGetsADefaultInstance) {
    Engine engine;
    auto* r = engine.CreateGameObject("Plain")->AddComponent<MeshRenderer>();
    // Reading the shared pointer creates nothing, so this must come before material(), which makes
    // the default instance.
    EXPECT_EQ(r->sharedMaterial(), nullptr);
    EXPECT_EQ(r->material().name(), "Default-Material (Instance)");
}

TEST(MaterialTest, SharedMaterialByNameIsOneAssetForEveryRenderer) {
    Engine engine;
    RenderSystem* system = engine.system<RenderSystem>();
    ASSERT_NE(system, nullptr);
    auto pink = system->SharedMaterial("WeaponPink");
    EXPECT_EQ(system->SharedMaterial("WeaponPink"), pink);
    // The static lookup reaches the same table as the engine's render system.
    EXPECT_EQ(Material::Shared("WeaponPink"), pink);

    // Registering values for a name already in use updates that asset in place.
    auto authored = std::make_shared<Material>("WeaponPink", "Unlit/Color");
    authored->setColor({1, 0.4f, 0.7f, 1});
    // Holders of pink keep their pointer, so the values are copied into that object; replacing it
    // would leave them with the old look.
    system->RegisterMaterial(authored);
    EXPECT_EQ(system->SharedMaterial("WeaponPink"), pink);
    EXPECT_EQ(pink->shader(), "Unlit/Color");
    EXPECT_EQ(pink->color(), (Color{1, 0.4f, 0.7f, 1}));
}

TEST(MaterialTest, PropertiesKeepTheirKindsAndMissingOnesReadEmpty) {
    Material m("Sky", "Skybox/Dome");
    m.SetFloat("_time", 6.5f);
    // Setting a name again replaces its value, so 7.25 is read back and not 6.5.
    m.SetFloat("_time", 7.25f);
    m.SetColor("_Tint", {0.5f, 0.6f, 0.7f, 1});
    m.SetTexture("_MainTex", "sky_day");
    // The main texture is the one stored under _MainTex, so the offset is read back by that name
    // below.
    m.setMainTextureOffset({0.25f, 0.5f});

    EXPECT_FLOAT_EQ(m.GetFloat("_time"), 7.25f);
    EXPECT_EQ(m.GetColor("_Tint"), (Color{0.5f, 0.6f, 0.7f, 1}));
    EXPECT_EQ(m.GetTexture("_MainTex"), "sky_day");
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vec2(0.25f, 0.5f));
    EXPECT_TRUE(m.HasProperty("_Tint"));
    EXPECT_FALSE(m.HasProperty("_Hue"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Hue"), 0.0f);
    // A missing colour reads as transparent black, a missing number as 0 and a missing texture as
    // an empty name, so HasProperty is needed to tell an absent value from a stored zero.
    EXPECT_EQ(m.GetColor("_Color"), (Color{0, 0, 0, 0}));
    EXPECT_EQ(m.GetTexture("_BumpMap"), "");
}

TEST(MaterialTest, SceneSectionsAuthorMaterialsAndRenderSettings) {
    Engine engine;
    Log::ClearRecent();
    // The key "bogus" is unknown on purpose; the error it causes must not cost Brick its valid
    // float.
    const char* scene = R"({
        "name": "Town",
        "materials": [
            {"name": "Sky", "shader": "Skybox/Dome", "colors": [{"name": "_Tint", "value": [0.2, 0.3, 0.4, 1]}]},
            {"name": "Brick", "floats": [{"name": "_Glossiness", "value": 0.1}], "bogus": 1}
        ],
        "renderSettings": {"fog": true, "fogDensity": 0.004, "fogColor": [0.5, 0.5, 0.6], "skybox": "Sky"},
        "objects": [
            {"name": "Wall", "components": [{"type": "MeshRenderer", "sharedMaterial": "Brick"}]}
        ]
    })";
    ASSERT_NE(engine.scenes().LoadFromText(scene, "Town"), nullptr);

    const RenderSettings& settings = RenderSettings::Get();
    EXPECT_TRUE(settings.fog);
    EXPECT_FLOAT_EQ(settings.fogDensity, 0.004f);
    // The scene gives three colour components, and alpha is filled in as 1.
    EXPECT_EQ(settings.fogColor, (Color{0.5f, 0.5f, 0.6f, 1}));
    // The skybox is given by name and must resolve to the material authored in the same scene
    // text.
    ASSERT_NE(settings.skybox, nullptr);
    EXPECT_EQ(settings.skybox->GetColor("_Tint"), (Color{0.2f, 0.3f, 0.4f, 1}));

    auto* wall = engine.Find("Wall")->GetComponent<MeshRenderer>();
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(wall->sharedMaterial(), nullptr);
    EXPECT_FLOAT_EQ(wall->sharedMaterial()->GetFloat("_Glossiness"), 0.1f) << "a bad key loses nothing else";
    EXPECT_GE(Log::CountAtLeast(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
