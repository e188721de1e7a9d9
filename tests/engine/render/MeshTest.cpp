// Skinned meshes: blend shapes by index and by name, bones, and the off-screen flag.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

// Builds a mesh with three named blend shapes, whose position in the list is their index, for a
// test that looks a shape up by name and sets its weight by that index. The second test gets its
// mesh, weights and bones from scene text instead, and then changes them through the same
// component calls.
Mesh FaceMesh() {
    Mesh m;
    m.name = "face";
    m.blendShapeNames = {"ShapeKey_EyeSmile", "ShapeKey_MouthOpen", "ShapeKey_EyeBrowAnger"};
    return m;
}

TEST(SkinnedMeshRendererTest, BlendShapeWeightByNameThroughTheMesh) {
    Engine engine;
    auto* face = engine.CreateGameObject("Face")->AddComponent<SkinnedMeshRenderer>();
    face->setSharedMesh(FaceMesh());

    const int mouth = face->sharedMesh().GetBlendShapeIndex("ShapeKey_MouthOpen");
    ASSERT_EQ(mouth, 1);
    face->SetBlendShapeWeight(mouth, 75);
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(mouth), 75.0f);
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(0), 0.0f);
    EXPECT_EQ(face->sharedMesh().GetBlendShapeName(2), "ShapeKey_EyeBrowAnger");

    // Names are exact and case-sensitive; a missing shape is -1 and setting it changes nothing.
    EXPECT_EQ(face->sharedMesh().GetBlendShapeIndex("shapekey_mouthopen"), -1);
    Log::ClearRecent();
    // -1 is what a failed name lookup returns, and 3 is one past the last shape; both calls are
    // refused with an error each.
    face->SetBlendShapeWeight(-1, 100);
    face->SetBlendShapeWeight(3, 100);
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 2u);
    // Shape 2 stays at 0, so the index 3 was not clamped onto the last shape.
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(2), 0.0f);
}

TEST(SkinnedMeshRendererTest, SceneAuthoredMeshBonesAndWeights) {
    Engine engine;
    // Body names its bone by path before Hips appears in the list, so references can be resolved
    // only once the objects exist. One weight is given for two shapes.
    const char* scene = R"({
        "name": "Rig",
        "objects": [
            {"name": "Body", "components": [{"type": "SkinnedMeshRenderer",
                "sharedMesh": {"name": "body", "blendShapeNames": ["A", "B"]},
                "blendShapeWeights": [10],
                "bones": ["Body/Hips"], "updateWhenOffscreen": false}]},
            {"name": "Hips", "parent": "Body"}
        ]
    })";
    ASSERT_NE(engine.scenes().LoadFromText(scene, "Rig"), nullptr);
    auto* body = engine.Find("Body")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(0), 10.0f);
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(1), 0.0f) << "a short authored list reads 0 for the rest";
    // The authored list holds a single weight, so writing index 1 has to extend it first.
    body->SetBlendShapeWeight(1, 40);
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(1), 40.0f);
    ASSERT_EQ(body->bones.size(), 1u);
    ASSERT_NE(body->bones[0].get(), nullptr);
    EXPECT_EQ(body->bones[0]->name(), "Hips");
    body->updateWhenOffscreen = true;
    EXPECT_TRUE(body->updateWhenOffscreen);
    // A skinned renderer is a renderer.
    EXPECT_EQ(engine.Find("Body")->GetComponent<Renderer>(), body);
}

}  // namespace
}  // namespace engine
