/*
 * Ties an object to the render system's visibility pass and gives it a world box and a material,
 * both worked out on demand and cached. Enabling puts the renderer in the system's list or
 * switches its slot there back on, disabling switches the slot off, and destruction takes it out.
 * Material reads go through resolveMaterial first, which looks the authored name up in the shared
 * library.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

KV_REGISTER_COMPONENT(Renderer);

void Renderer::Reflect(Reflector<Renderer>& r) {
    r.field("localBounds", &Renderer::localBounds)
        .field("sharedMaterial", &Renderer::materialName_)
        .property("isVisible", &Renderer::isVisible)
        .property("material", &Renderer::materialValues);
}

Bounds Renderer::bounds() const {
    const Transform& t = transform();
    const uint64_t stamp = t.matrixStamp();
    // The local box is compared by value because localBounds is a public field that can change
    // without moving the transform's stamp.
    if (stamp == boundsStamp_ && localBounds.center == boundsFrom_.center && localBounds.extents == boundsFrom_.extents)
        return worldBounds_;
    worldBounds_ = localBounds.Transformed(t.localToWorldMatrix());
    boundsFrom_ = localBounds;
    boundsStamp_ = stamp;
    return worldBounds_;
}

void Renderer::resolveMaterial() const {
    // The authored name is the source of truth until code hands over a material object.
    if (material_ && resolvedName_ == materialName_) return;
    resolvedName_ = materialName_;
    material_.reset();
    // With no engine or render system the material stays null, so the next call tries the look-up
    // again.
    if (materialName_.empty() || !Engine::Exists()) return;
    if (RenderSystem* system = Engine::Get().system<RenderSystem>()) material_ = system->SharedMaterial(materialName_);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    resolveMaterial();
    return material_;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    materialName_ = material_ ? material_->name() : std::string();
    // Equal names stop resolveMaterial from replacing the object given here with a library
    // look-up.
    resolvedName_ = materialName_;
    ownsInstance_ = false;
}

Material& Renderer::material() {
    resolveMaterial();
    if (ownsInstance_ && material_) return *material_;
    auto instance = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>("Default-Material");
    instance->setName(instance->name() + " (Instance)");
    setSharedMaterial(std::move(instance));
    // Must follow setSharedMaterial, which clears the flag; later calls then return this copy
    // instead of cloning it again.
    ownsInstance_ = true;
    return *material_;
}

Material Renderer::materialValues() const {
    resolveMaterial();
    return material_ ? *material_ : Material();
}

Renderer::~Renderer() {
    if (system_) system_->ForgetRenderer(*this);
}

void Renderer::OnEnable() {
    if (system_) return system_->SetRendererOn(*this, true);
    if (RenderSystem* system = Engine::Get().system<RenderSystem>()) system->AddRenderer(*this);
}

void Renderer::OnDisable() {
    if (system_) system_->SetRendererOn(*this, false);
}

}  // namespace engine
