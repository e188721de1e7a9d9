#pragma once
// The base of everything that would be drawn: local bounds, a material and visibility. The render
// system decides visibility once per frame against the enabled cameras and tells the components of
// the renderer's object through OnBecameVisible / OnBecameInvisible.
#include <memory>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class RenderSystem;

class Renderer : public Component {
    KV_COMPONENT(Renderer, Component)
public:
    static void Reflect(Reflector<Renderer>& r);

    // Box around the drawn shape in the object's local space.
    Bounds localBounds;

    // Seen by at least one enabled camera in the last visibility pass.
    bool isVisible() const { return visible_; }
    // The box in world space that the cameras test.
    virtual Bounds bounds() const;

    // The material asset this renderer uses; after material() has been called, the renderer's own copy.
    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy, made from the shared material on first use and named "<name> (Instance)";
    // changing it leaves the shared asset and other renderers alone.
    Material& material();
    void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }

    const std::string& sharedMaterialName() const { return materialName_; }

    ~Renderer() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    Material materialValues() const;
    void resolveMaterial() const;

    // Authored: the name of the shared material in the render system's library.
    std::string materialName_;
    mutable std::shared_ptr<Material> material_;
    mutable std::string resolvedName_;
    // The world box as last computed, with the matrix stamp and the local box it came from: a
    // renderer whose object did not move reads it again without the product.
    mutable Bounds worldBounds_;
    mutable Bounds boundsFrom_;
    mutable uint64_t boundsStamp_ = 0;
    bool ownsInstance_ = false;
    bool visible_ = false;
    // The render system's list that holds this renderer, and its place there.
    RenderSystem* system_ = nullptr;
    size_t listIndex_ = 0;
};

}  // namespace engine
