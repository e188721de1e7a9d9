#pragma once
// The render module's place in the frame. After LateUpdate it decides which renderers the enabled
// cameras see and tells the renderers' objects of every change, then checks the culling groups
// against their cameras. It keeps its own lists of cameras and renderers (objects without one are
// never looked at), the library of shared materials, the render settings and the texture quality.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFrustum.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;
class GameObject;
class Renderer;

class RenderSystem final : public EngineSystem {
public:
    int order() const override { return kOrderRender; }
    void OnAfterLateUpdate() override;
    // Applies the scene file's "materials" and "renderSettings" sections, when present.
    void OnSceneLoaded(Scene& scene) override;

    ~RenderSystem() override;

    void AddCamera(Camera& camera);
    // Renderers join the list on their first OnEnable and leave it when they go; in between their
    // OnEnable and OnDisable say whether the pass must look at them.
    void AddRenderer(Renderer& renderer);
    void SetRendererOn(const Renderer& renderer, bool on);
    void ForgetRenderer(const Renderer& renderer);
    void AddCullingGroup(std::shared_ptr<CullingGroup::State> group);

    Camera* FindMainCamera();

    // The shared material of that name: registered, else read from assets/materials/<name>.json,
    // else a new empty one (so every renderer naming it shares the same asset).
    std::shared_ptr<Material> SharedMaterial(std::string_view name);
    // Makes a material the shared asset of its name. An asset of that name already in use takes the
    // new values in place, so renderers that share it keep sharing it.
    void RegisterMaterial(std::shared_ptr<Material> material);

    RenderSettings& settings() { return settings_; }
    int textureLimit() const { return textureLimit_; }
    void setTextureLimit(int limit) { textureLimit_ = limit; }

    // Counts for tests and benchmarks.
    size_t rendererCount() const { return renderers_.size() - deadRenderers_; }
    size_t cullingGroupCount() const { return groups_.size(); }

private:
    struct CameraView {
        const Camera* camera = nullptr;
        CameraFrustum frustum;
    };
    // What a camera's test of a box depends on: its frustum and its cull distances.
    struct ViewKey {
        CameraFrustum frustum;
        float farClipPlane = 0;
        std::array<float, Camera::kLayerCount> layerCullDistances{};
    };

    void collectCameras();
    void updateRenderers();
    void dropDeadRenderers();
    void updateCullingGroups();
    struct RendererSlot;
    bool seenByAnyCamera(RendererSlot& slot);
    bool viewsChanged() const;
    static void Notify(GameObject& go, bool visible);
    static std::shared_ptr<Material> LoadMaterial(std::string_view name);
    void applyMaterials(const Scene& scene);
    void applySettings(const Scene& scene);

    std::vector<Ref<Camera>> cameras_;
    std::vector<CameraView> views_;
    // The views of the last pass, and a number that moves on whenever they differ from the pass
    // before: a renderer whose box and layer are as at its last test, under the same views, is seen
    // or not as it was then, without testing it again.
    std::vector<ViewKey> viewKeys_;
    uint64_t viewsVersion_ = 1;
    // A renderer that is off (OnDisable since its last OnEnable) and was not seen stays unseen:
    // the pass passes over it without touching it, so a crowd of hidden bodies costs a flag each.
    // The renderer tells the list when it goes, so the pointer never dangles.
    struct RendererSlot {
        Renderer* renderer = nullptr;
        bool on = true;
        bool visible = false;  // the renderer's isVisible(), kept here for the same reason
        // The last test against the views: its answer, the views' number, the box and the layer
        // then (views number 0: not tested yet).
        bool testedSeen = false;
        int testedLayer = 0;
        uint64_t testedViews = 0;
        Bounds testedBox;
    };
    std::vector<RendererSlot> renderers_;
    size_t deadRenderers_ = 0;
    std::vector<std::shared_ptr<CullingGroup::State>> groups_;
    std::vector<GameObject*> tagScratch_;
    std::vector<std::shared_ptr<Material>> materials_;
    RenderSettings settings_;
    int textureLimit_ = 0;
};

}  // namespace engine
