#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptCommands.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

KV_REGISTER_SYSTEM(RenderSystem);

namespace {

// Removes null handles in place, keeping the order (no allocation).
template <typename T>
void DropDead(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return r.get() == nullptr; }),
               list.end());
}

// A material name becomes part of a file path only when it cannot leave the materials folder.
bool SafeFileName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    return name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string ShowRenderState(const std::vector<std::string>& args, std::string& out) {
    if (!args.empty()) return "render takes no arguments";
    if (!Engine::Exists()) return "no engine is running";
    RenderSystem* system = Engine::Get().system<RenderSystem>();
    if (!system) return "the render system is not running";
    const RenderSettings& settings = system->settings();
    Value v = ReadValue(TypeOf<RenderSettings>(), &settings, nullptr);
    v.set("skybox", settings.skybox ? Value(settings.skybox->name()) : Value());
    v.set("masterTextureLimit", system->textureLimit());
    out += v.toJson(true);
    out += '\n';
    return {};
}

}  // namespace

KV_REGISTER_COMMAND("render", "render  (fog, sky, ambient light and texture quality as JSON)", ShowRenderState);

void RenderSystem::AddCamera(Camera& camera) {
    cameras_.emplace_back(&camera);
}

RenderSystem::~RenderSystem() {
    for (const RendererSlot& slot : renderers_)
        if (slot.renderer) slot.renderer->system_ = nullptr;
}

void RenderSystem::AddRenderer(Renderer& renderer) {
    renderer.system_ = this;
    renderer.listIndex_ = renderers_.size();
    renderers_.push_back(RendererSlot{&renderer, true, renderer.visible_});
}

void RenderSystem::SetRendererOn(const Renderer& renderer, bool on) {
    renderers_[renderer.listIndex_].on = on;
}

void RenderSystem::ForgetRenderer(const Renderer& renderer) {
    renderers_[renderer.listIndex_].renderer = nullptr;
    ++deadRenderers_;
}

// Closes the gaps of renderers that went, keeping the order (no allocation).
void RenderSystem::dropDeadRenderers() {
    if (deadRenderers_ == 0) return;
    size_t kept = 0;
    for (const RendererSlot& slot : renderers_) {
        if (!slot.renderer) continue;
        slot.renderer->listIndex_ = kept;
        renderers_[kept++] = slot;
    }
    renderers_.resize(kept);
    deadRenderers_ = 0;
}

void RenderSystem::AddCullingGroup(std::shared_ptr<CullingGroup::State> group) {
    if (group) groups_.push_back(std::move(group));
}

Camera* RenderSystem::FindMainCamera() {
    tagScratch_.clear();
    Engine::Get().FindGameObjectsWithTag(Camera::kMainCameraTag, tagScratch_);
    for (GameObject* go : tagScratch_) {
        Camera* camera = go->GetComponent<Camera>();
        if (camera && camera->isActiveAndEnabled()) {
            tagScratch_.clear();
            return camera;
        }
    }
    tagScratch_.clear();
    return nullptr;
}

void RenderSystem::OnAfterLateUpdate() {
    collectCameras();
    updateRenderers();
    updateCullingGroups();
    // The views hold plain pointers for this pass only (clearing keeps the capacity).
    views_.clear();
}

void RenderSystem::collectCameras() {
    DropDead(cameras_);
    views_.clear();
    for (const Ref<Camera>& ref : cameras_) {
        const Camera* camera = ref.get();
        if (!camera->isActiveAndEnabled()) continue;
        views_.push_back(CameraView{camera, camera->frustum()});
    }
    if (!viewsChanged()) return;
    ++viewsVersion_;
    viewKeys_.clear();
    for (const CameraView& view : views_)
        viewKeys_.push_back(ViewKey{view.frustum, view.camera->farClipPlane, view.camera->layerCullDistances});
}

// Compared by their bits (the frustum is plain floats): the same bits test every box alike.
bool RenderSystem::viewsChanged() const {
    if (viewKeys_.size() != views_.size()) return true;
    for (size_t i = 0; i < views_.size(); ++i) {
        const ViewKey& key = viewKeys_[i];
        const Camera& camera = *views_[i].camera;
        if (!math::SameBits(key.frustum, views_[i].frustum) || !math::SameBits(key.farClipPlane, camera.farClipPlane) ||
            !math::SameBits(key.layerCullDistances, camera.layerCullDistances))
            return true;
    }
    return false;
}

// Whether any active camera sees the renderer's box, cut off at the camera's distance for its layer.
// While the box, the layer and the views are the same bits as at the slot's last test, the answer is
// the one given then (the test is a function of those alone).
bool RenderSystem::seenByAnyCamera(RendererSlot& slot) {
    const Renderer& renderer = *slot.renderer;
    if (views_.empty() || !renderer.isActiveAndEnabled()) return false;
    const Bounds box = renderer.bounds();
    const int layer = renderer.gameObject().layer();
    if (slot.testedViews == viewsVersion_ && slot.testedLayer == layer &&
        math::SameBits(slot.testedBox, box))
        return slot.testedSeen;
    bool seen = false;
    for (const CameraView& view : views_) {
        if (view.frustum.Intersects(box, view.camera->CullDistance(layer))) {
            seen = true;
            break;
        }
    }
    slot.testedSeen = seen;
    slot.testedLayer = layer;
    slot.testedViews = viewsVersion_;
    slot.testedBox = box;
    return seen;
}

void RenderSystem::updateRenderers() {
    dropDeadRenderers();
    // A notice may add renderers (those wait for the next frame) or destroy them (their slots are
    // emptied now and closed at the next pass).
    const size_t count = renderers_.size();
    for (size_t i = 0; i < count; ++i) {
        RendererSlot& slot = renderers_[i];
        // Off, so not active and enabled: not seen now either, and it was not seen before.
        if (!slot.on && !slot.visible) continue;
        Renderer* renderer = slot.renderer;
        if (!renderer) continue;
        const bool visible = seenByAnyCamera(slot);
        if (visible == renderer->visible_) continue;
        renderer->visible_ = visible;
        slot.visible = visible;  // before the notice, which may add renderers and move the list
        Notify(renderer->gameObject(), visible);
    }
}

void RenderSystem::Notify(GameObject& go, bool visible) {
    const Hook hook = visible ? Hook::OnBecameVisible : Hook::OnBecameInvisible;
    // By index: a notice may add components to the object.
    const auto& components = go.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c || c->isDestroying() || !c->type().overrides(hook)) continue;
        if (visible) {
            c->OnBecameVisible();
        } else {
            c->OnBecameInvisible();
        }
    }
}

void RenderSystem::updateCullingGroups() {
    groups_.erase(std::remove_if(groups_.begin(), groups_.end(), [](const auto& g) { return g->disposed; }),
                  groups_.end());
    const size_t count = groups_.size();
    Camera* mainCamera = nullptr;
    bool mainLooked = false;
    for (size_t i = 0; i < count && i < groups_.size(); ++i) {
        // Held by value: a handler may dispose of its group or make new ones (which moves the list).
        const std::shared_ptr<CullingGroup::State> group = groups_[i];
        if (group->disposed) continue;
        const Camera* camera = group->camera.get();
        if (!camera && group->camera.slot == 0) {
            if (!mainLooked) mainCamera = FindMainCamera();
            mainLooked = true;
            camera = mainCamera;
        }
        if (camera && !camera->isActiveAndEnabled()) camera = nullptr;
        CullingGroup::Check(*group, camera);
    }
}

std::shared_ptr<Material> RenderSystem::SharedMaterial(std::string_view name) {
    for (const auto& m : materials_) {
        if (m->name() == name) return m;
    }
    std::shared_ptr<Material> material = LoadMaterial(name);
    if (!material) material = std::make_shared<Material>(std::string(name));
    materials_.push_back(material);
    return material;
}

void RenderSystem::RegisterMaterial(std::shared_ptr<Material> material) {
    if (!material) {
        LogError("RenderSystem: cannot register a null material");
        return;
    }
    for (auto& m : materials_) {
        if (m->name() == material->name()) {
            if (m != material) *m = *material;
            return;
        }
    }
    materials_.push_back(std::move(material));
}

void RenderSystem::OnSceneLoaded(Scene& scene) {
    applyMaterials(scene);
    applySettings(scene);
}

void RenderSystem::applyMaterials(const Scene& scene) {
    const Value& list = scene.section("materials");
    if (list.isNull()) return;
    if (!list.isArray()) {
        LogError("scene '{}': \"materials\" must be a list of materials", scene.name());
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        auto material = std::make_shared<Material>();
        std::string error;
        // A bad property is reported; the rest of the material still counts.
        if (!WriteValue(TypeOf<Material>(), material.get(), list[i], nullptr, error))
            LogError("scene '{}': material {}: {}", scene.name(), i, error);
        if (material->name().empty()) {
            LogError("scene '{}': material {} has no name", scene.name(), i);
            continue;
        }
        RegisterMaterial(std::move(material));
    }
}

void RenderSystem::applySettings(const Scene& scene) {
    const Value& section = scene.section("renderSettings");
    if (section.isNull()) return;
    if (!section.isObject()) {
        LogError("scene '{}': \"renderSettings\" must be an object", scene.name());
        return;
    }
    // The sky is named, not inlined: it is one of the shared materials.
    Value fields = Value::MakeObject();
    for (const auto& [key, value] : section.members()) {
        if (key == "skybox") continue;
        fields.set(key, value);
    }
    RenderSettings updated = settings_;
    std::string error;
    if (!WriteValue(TypeOf<RenderSettings>(), &updated, fields, nullptr, error))
        LogError("scene '{}': renderSettings: {}", scene.name(), error);
    const Value& sky = section.get("skybox");
    if (sky.isString()) {
        updated.skybox = sky.asString().empty() ? nullptr : SharedMaterial(sky.asString());
    } else if (!sky.isNull()) {
        LogError("scene '{}': renderSettings.skybox must be a material name", scene.name());
    }
    settings_ = std::move(updated);
}

std::shared_ptr<Material> RenderSystem::LoadMaterial(std::string_view name) {
    if (!SafeFileName(name)) return nullptr;
    std::string text;
    const std::string path = "materials/" + std::string(name) + ".json";
    if (!Resources::ReadAssetFile(path, text)) return nullptr;
    Value v;
    std::string error;
    if (!Value::Parse(text, v, error)) {
        LogError("material file {}: {}", path, error);
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    if (!WriteValue(TypeOf<Material>(), material.get(), v, nullptr, error)) {
        LogError("material file {}: {}", path, error);
        return nullptr;
    }
    material->setName(std::string(name));
    return material;
}

}  // namespace engine
